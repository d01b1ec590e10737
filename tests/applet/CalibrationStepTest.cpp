// The wizard's walk: which steps each kind of controller gets, where Back leads, and what each
// step asks the driver for.

#include <gtest/gtest.h>

#include <vector>

#include "applet/CalibrationStep.h"
#include "platform/joystick/JoystickRecords.h"

namespace {
using S = CalibrationStep;

// The limit of 32 steps turns a walk that never reaches a done step into a failed comparison
// instead of an endless loop. The longest walk expected below has 12 steps.
std::vector<S> WalkForward(const CalibrationFlow& flow) {
    std::vector<S> steps{FirstStep(flow)};
    while (!IsDoneStep(steps.back()) && steps.size() < 32) {
        steps.push_back(StepAfter(steps.back(), flow));
    }
    return steps;
}

// The flow holds the hardware flags and a switch that is true for a stick with one StickRange step
// in place of the two corner steps.
struct FlowCase {
    const char* name;
    CalibrationFlow flow;
    std::vector<S> steps;
};
}  // namespace

TEST(CalibrationFlow, EachControllerWalksItsOwnSteps) {
    constexpr DWORD allAxes = JOY_HWS_HASZ | JOY_HWS_HASR | JOY_HWS_HASU | JOY_HWS_HASV;
    // The stick or car steps come first, then a range step for each extra axis present, in the
    // order Z, R, U, V, then the four POV steps. A car controller ends in CarDone only when
    // nothing follows its own steps; with a throttle it ends in Done, as a stick does.
    const FlowCase cases[] = {
        {"two-axis stick",
         {0, false},
         {S::StickCentre, S::StickUpperLeft, S::StickLowerRight, S::Done}},
        {"stick with throttle and POV",
         {JOY_HWS_HASZ | JOY_HWS_HASPOV, false},
         {S::StickCentre, S::StickUpperLeft, S::StickLowerRight, S::ThrottleRange, S::PovUp,
          S::PovRight, S::PovDown, S::PovLeft, S::Done}},
        {"all four extra axes and POV",
         {allAxes | JOY_HWS_HASPOV, false},
         {S::StickCentre, S::StickUpperLeft, S::StickLowerRight, S::ThrottleRange, S::RudderRange,
          S::LeftBrakeRange, S::RightBrakeRange, S::PovUp, S::PovRight, S::PovDown, S::PovLeft,
          S::Done}},
        {"car controller",
         {JOY_HWS_ISCARCTRL, false},
         {S::CarCentre, S::CarRange, S::CarRecentre, S::CarDone}},
        {"car controller with throttle",
         {JOY_HWS_ISCARCTRL | JOY_HWS_HASZ, false},
         {S::CarCentre, S::CarRange, S::CarRecentre, S::ThrottleRange, S::Done}},
        {"vendor stick range step, rudder",
         {JOY_HWS_HASR, true},
         {S::StickCentre, S::StickRange, S::StickRecentre, S::RudderRange, S::Done}},
        {"gamepads and yokes are sticks",
         {JOY_HWS_ISGAMEPAD | JOY_HWS_ISYOKE, false},
         {S::StickCentre, S::StickUpperLeft, S::StickLowerRight, S::Done}},
    };
    for (const FlowCase& c : cases) {
        EXPECT_EQ(WalkForward(c.flow), c.steps) << c.name;
    }
}

TEST(CalibrationFlow, BackLeadsToThePreviousAxisOrTheFlowsStart) {
    constexpr DWORD allAxes = JOY_HWS_HASZ | JOY_HWS_HASR | JOY_HWS_HASU | JOY_HWS_HASV;
    // From an extra axis, Back goes to the nearest earlier axis the controller has: with only Z
    // and V, the right brake leads to the throttle. The first extra step leads to the start of the
    // flow, StickCentre or CarCentre. From Done it reaches PovUp and not PovLeft, so the POV steps
    // are repeated as a group, although within the group Back moves one step at a time.
    // StickCentre leads to itself.
    const struct {
        CalibrationFlow flow;
        S from;
        S to;
    } cases[] = {
        {{0, false}, S::Done, S::StickCentre},
        {{0, false}, S::StickCentre, S::StickCentre},
        {{0, false}, S::StickLowerRight, S::StickUpperLeft},
        {{0, false}, S::StickUpperLeft, S::StickCentre},
        {{0, true}, S::StickRecentre, S::StickCentre},
        {{0, true}, S::StickRange, S::StickCentre},
        {{JOY_HWS_ISCARCTRL | JOY_HWS_HASZ, false}, S::ThrottleRange, S::CarCentre},
        {{JOY_HWS_ISCARCTRL, false}, S::CarDone, S::CarCentre},
        {{JOY_HWS_ISCARCTRL, false}, S::CarRecentre, S::CarCentre},
        {{allAxes | JOY_HWS_HASPOV, false}, S::PovUp, S::RightBrakeRange},
        {{allAxes | JOY_HWS_HASPOV, false}, S::Done, S::PovUp},
        {{allAxes | JOY_HWS_HASPOV, false}, S::RudderRange, S::ThrottleRange},
        {{allAxes | JOY_HWS_HASPOV, false}, S::PovLeft, S::PovDown},
        {{allAxes | JOY_HWS_HASPOV, false}, S::PovRight, S::PovUp},
        {{JOY_HWS_HASZ | JOY_HWS_HASV, false}, S::RightBrakeRange, S::ThrottleRange},
        {{JOY_HWS_HASZ | JOY_HWS_HASV, false}, S::Done, S::RightBrakeRange},
        {{JOY_HWS_HASPOV, false}, S::PovUp, S::StickCentre},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StepBefore(c.from, c.flow), c.to)
            << "from " << static_cast<int>(c.from) << " flags " << c.flow.hardwareFlags;
    }
}

// Both functions work from the step and the flow alone and keep no history, so going back and then
// forward has to arrive at the same step.
TEST(CalibrationFlow, RudderAfterGoingBackToThrottleComesAgain) {
    const CalibrationFlow flow{JOY_HWS_HASZ | JOY_HWS_HASR, false};
    const S back = StepBefore(S::RudderRange, flow);
    ASSERT_EQ(back, S::ThrottleRange);
    EXPECT_EQ(StepAfter(back, flow), S::RudderRange);
}

TEST(CalibrationFlow, EachStepAsksOnlyForItsAxesRawWithTheButtons) {
    // The flags add up from 0x100 for raw data, 0x80 for buttons and one bit per axis: X 1, Y 2, Z
    // 4, R 8, U 0x10, V 0x20. A stick step is thus 0x100 + 0x80 + 2 + 1 = 0x183. The POV steps ask
    // for Z, 0x184, because the capture takes their reading from the Z position. The done steps
    // ask for nothing.
    const struct {
        S step;
        DWORD flags;
    } cases[] = {
        {S::CarCentre, 0x183},
        {S::CarRange, 0x183},
        {S::CarRecentre, 0x183},
        {S::StickCentre, 0x183},
        {S::StickRecentre, 0x183},
        {S::StickRange, 0x183},
        {S::StickUpperLeft, 0x183},
        {S::StickLowerRight, 0x183},
        {S::ThrottleRange, 0x184},
        {S::PovUp, 0x184},
        {S::PovRight, 0x184},
        {S::PovDown, 0x184},
        {S::PovLeft, 0x184},
        {S::RudderRange, 0x188},
        {S::LeftBrakeRange, 0x190},
        {S::RightBrakeRange, 0x1a0},
        {S::Done, 0},
        {S::CarDone, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PollFlagsOf(c.step), c.flags) << static_cast<int>(c.step);
    }
}
