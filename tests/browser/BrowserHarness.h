#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace orvia::browsertest {

// One visit to a generated page: the page is loaded afresh in an iframe of
// the harness page, then the driver runs. The driver is the body of a
// JavaScript function called as driver(win, doc, page) with the frame's window
// and document and the page's file name; what it returns is its result and
// must be plain data that JSON can carry.
struct Visit
{
    QString page; // file name inside the folder given to the run
    QString driver;
};

// What one visit gave back.
struct VisitResult
{
    QJsonValue value;     // the driver's return value
    QString driverError;  // what the driver itself threw, empty when nothing
    QStringList pageErrors; // errors the page's scripts raised after it loaded, e.g. in a click handler
};

// Runs generated HTML pages in headless Chromium: a harness page loads each
// page in an iframe, drives its forms through the visit's driver and writes
// the results as JSON into itself, which Chromium prints with --dump-dom.
// All visits of a run share one Chromium start, which takes seconds.
class BrowserHarness
{
public:
    static inline const QString chromium = QStringLiteral("/usr/bin/chromium");

    // Runs the visits in order in one Chromium over the pages of the folder;
    // helpers is JavaScript placed before the drivers, shared by them all.
    // Throws std::runtime_error when Chromium is missing, fails, times out
    // or prints no results, naming what went wrong.
    static QList<VisitResult> run(const QString &folder, const QList<Visit> &visits,
                                  const QString &helpers = {});
};

} // namespace orvia::browsertest
