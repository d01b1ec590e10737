// One poll of the live position table (13 rows), in CPU time: with nothing changed since the
// previous poll (no cell is rewritten) and with every value cell changed. "rewrites/poll"
// counts the cells the polls wrote, from the list's own change notifications.

#include <benchmark/benchmark.h>

#include <QAbstractItemView>

#include "bench/viewer/BenchViewer.h"
#include "platform/timer/ManualClock.h"
#include "viewer/JoyListView.h"

namespace {
struct Live {
    ManualClock clock;  // the view's own timer stays still; the bench polls
    BenchViewer viewer;
    CJoyListView* view = dynamic_cast<CJoyListView*>(viewer.Select(0, 1));
    int rewrites = 0;

    Live() {
        auto* list = qobject_cast<QAbstractItemView*>(view->GetListCtrl().GetWidget());
        QObject::connect(list->model(), &QAbstractItemModel::dataChanged, [this] { ++rewrites; });
    }
};

Live& Table() {
    static Live live;
    return live;
}

void BM_PollNothingChanged(benchmark::State& state) {
    Live& live = Table();
    live.view->PollPosition();
    live.rewrites = 0;
    while (state.KeepRunning()) {
        live.view->PollPosition();
    }
    state.counters["rewrites/poll"] =
        benchmark::Counter(live.rewrites, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PollNothingChanged)->MeasureProcessCPUTime()->UseRealTime();

void BM_PollEverythingChanged(benchmark::State& state) {
    Live& live = Table();
    CListCtrl& list = live.view->GetListCtrl();
    int rewrites = 0;
    while (state.KeepRunning()) {
        state.PauseTiming();
        for (int row = 0; row <= live.view->lastRow; ++row) {
            list.SetItemText(row, 1, "");
        }
        live.rewrites = 0;
        state.ResumeTiming();
        live.view->PollPosition();
        rewrites += live.rewrites;
    }
    state.counters["rewrites/poll"] =
        benchmark::Counter(rewrites, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PollEverythingChanged)->MeasureProcessCPUTime()->UseRealTime();
}  // namespace
