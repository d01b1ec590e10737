/*
 * Checks that a registered message sent to the session reaches peer processes and the sender's own
 * subscription, and that socket files do not pile up in the bus folder. Peers print what they
 * receive, while this process collects its messages in an Inbox, whose mutex and condition
 * variable let the test wait for deliveries made through the handler. A subscription or peer must
 * be listening before the broadcast.
 */
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/messages/Broadcast.h"
#include "platform/messages/LocalSocket.h"
#include "tests/messages/PeerProcess.h"
#include "tests/messages/SessionTest.h"

namespace {
struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Received&) const = default;
};

class Inbox {
public:
    // The handler keeps a pointer to this inbox, so the inbox must outlive the subscription; the
    // tests declare it first so that it is destroyed last.
    BroadcastSubscription::Handler Handler() {
        return [this](UINT message, WPARAM wParam, LPARAM lParam) {
            std::lock_guard lock(mutex);
            received.push_back({message, wParam, lParam});
            arrived.notify_all();
        };
    }

    // The count is the total since the inbox was made, as nothing is taken out. After 10 seconds
    // it returns whatever has arrived, so a lost message fails the comparison instead of hanging
    // the test.
    std::vector<Received> WaitFor(std::size_t count) {
        std::unique_lock lock(mutex);
        arrived.wait_for(lock, std::chrono::seconds(10), [&] { return received.size() >= count; });
        return received;
    }

private:
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Received> received;
};
}  // namespace

using Broadcast = SessionTest;

TEST_F(Broadcast, ReachesEveryOtherProcessAndTheSender) {
    PeerProcess first({"listen"});
    PeerProcess second({"listen"});
    ASSERT_EQ(first.ReadLine(), "ready");
    ASSERT_EQ(second.ReadLine(), "ready");
    Inbox inbox;
    BroadcastSubscription own(inbox.Handler());
    ASSERT_TRUE(own.Listening());

    ASSERT_TRUE(BroadcastRegisteredMessage(0xC123, 5, -7));
    // The peer prints in decimal: 0xC123 is 49152 + 291 = 49443.
    EXPECT_EQ(first.ReadLine(), "message 49443 5 -7");
    EXPECT_EQ(second.ReadLine(), "message 49443 5 -7");
    EXPECT_EQ(inbox.WaitFor(1), (std::vector<Received>{{0xC123, 5, -7}}));

    ASSERT_TRUE(BroadcastRegisteredMessage(0xC124, 0, 0));
    EXPECT_EQ(first.ReadLine(), "message 49444 0 0");
    EXPECT_EQ(inbox.WaitFor(2).size(), 2u);
    EXPECT_EQ(first.Finish(), 0);
    EXPECT_EQ(second.Finish(), 0);
}

TEST_F(Broadcast, SocketsOfEndedListenersAreRemoved) {
    auto bus = Runtime() / "bus";
    std::filesystem::path ended;
    {
        Inbox inbox;
        BroadcastSubscription subscription(inbox.Handler());
        ASSERT_TRUE(subscription.Listening());
        ASSERT_TRUE(BroadcastRegisteredMessage(0xC000, 1, 2));
        ASSERT_EQ(inbox.WaitFor(1).size(), 1u);
    }
    EXPECT_TRUE(std::filesystem::is_empty(bus));  // a subscription removes its own socket

    // One a crashed process left behind: bound, then closed without removal.
    ended = bus / "999999-1.sock";
    ASSERT_TRUE(BindSocket(SOCK_DGRAM, ended.string()).Valid());
    ASSERT_TRUE(std::filesystem::exists(ended));
    Inbox inbox;
    BroadcastSubscription live(inbox.Handler());
    // A leftover address must not make the broadcast fail for the listener that is alive.
    EXPECT_TRUE(BroadcastRegisteredMessage(0xC001, 3, 4));
    EXPECT_EQ(inbox.WaitFor(1), (std::vector<Received>{{0xC001, 3, 4}}));
    EXPECT_FALSE(std::filesystem::exists(ended));
}
