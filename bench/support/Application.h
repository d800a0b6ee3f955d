#pragma once

#include <QApplication>

namespace orvia::bench {

// The benchmark's Qt application on the offscreen platform, made at the first
// call. It is never destroyed: torn down among the other statics at exit, Qt
// would crash on the windows a benchmark has shown.
inline QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
    return *qApp;
}

} // namespace orvia::bench
