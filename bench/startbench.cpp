// The interactive start up to its first frame, for the benchmark: "startbench brislo" builds the
// program's main window as an interactive start of Brislo does, "startbench empty" an empty
// window of the same size. Either way the process ends as soon as the first frame has been
// painted, so the time of the whole process is the time to the first frame. Run it offscreen.
#include "zapplication.h"
#include "zgui.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Ends the process right after the window's first paint has been flushed.
class FirstFrame : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            QTimer::singleShot(0, [] {
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen = false;
};

} // namespace

int main(int argc, char** argv)
{
    const bool brislo = argc == 2 && std::strcmp(argv[1], "brislo") == 0;
    if (!brislo && !(argc == 2 && std::strcmp(argv[1], "empty") == 0)) {
        std::fprintf(stderr, "usage: startbench brislo|empty\n");
        return 2;
    }
    int appArgc = 1;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<QWidget> window;
    if (brislo) {
        app = std::make_unique<ZApplication>(appArgc, argv);
        window = std::make_unique<ZGui>(QString());
    } else {
        app = std::make_unique<QApplication>(appArgc, argv);
        window = std::make_unique<QWidget>();
        window->resize(240, 320);
        window->show();
    }
    FirstFrame watcher;
    window->installEventFilter(&watcher);
    QTimer::singleShot(10000, [] { std::_Exit(3); }); // never painted
    return app->exec();
}
