// The viewer's start-up in the process, from the start-up after the single-instance rule
// (joysticks and vendor types read, frame, splitter, bars, tree and title panel made) to the
// frame's first paint, offscreen, with the demo registry. Budget: 300 ms from start to the
// first painted frame; viewer-start-time adds the process's own start.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/common/BenchFolder.h"
#include "platform/registry/RegFile.h"
#include "platform/registry/RegistryStore.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "viewer/PadscopeApp.h"

namespace {
// Notes the first paint of any widget of the frame's window.
class PaintWatch : public QObject {
public:
    QWidget* frame = nullptr;
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && frame != nullptr) {
            auto* widget = qobject_cast<QWidget*>(watched);
            painted = painted || (widget != nullptr && widget->window() == frame);
        }
        return false;
    }
};

bool SeedDemoRegistry() {
    std::ifstream demo(DEMO_REG_PATH);
    std::stringstream text;
    text << demo.rdbuf();
    std::vector<RegFileOperation> operations;
    RegFileError error;
    return ParseRegFile(text.str(), operations, error) &&
           ApplyRegFile(operations, error) == ERROR_SUCCESS;
}

void BM_StartToFirstPaint(benchmark::State& state) {
    PaintWatch watch;
    qApp->installEventFilter(&watch);
    bool made = true;
    while (state.KeepRunning()) {
        watch.painted = false;
        watch.frame = nullptr;
        made = made && theApp.LoadAndCreateFrame();
        if (!made) {
            continue;
        }
        watch.frame = theApp.m_pMainWnd->GetWidget();
        QElapsedTimer waited;
        waited.start();
        while (!watch.painted && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        state.PauseTiming();
        theApp.CloseAllDocuments();
        theApp.typeList.Clear();
        RegSetProcessReadOnly(FALSE);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    qApp->removeEventFilter(&watch);
    if (!made) {
        state.SkipWithError("the frame was not made");
    }
}
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    const BenchFolder folder("viewer-start");
    setenv("XDG_CONFIG_HOME", (folder.Path() + "/config").c_str(), 1);
    if (!SeedDemoRegistry()) {
        std::fprintf(stderr, "viewer_bench: the demo registry cannot be imported\n");
        return 1;
    }
    int qtArgc = 1;
    char name[] = "padscope";
    char* qtArgv[] = {name, nullptr};
    if (!AfxWinInit(qtArgc, qtArgv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    AfxWinTerm();
    benchmark::Shutdown();
    return 0;
}
