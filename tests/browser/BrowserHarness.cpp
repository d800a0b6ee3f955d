/*
 * Runs JavaScript drivers against local pages in headless Chromium. It builds one harness page
 * that embeds every visit's page name and driver, plus shared helper code. It writes that page
 * into the caller's folder and starts Chromium once with --dump-dom and a throwaway profile. Each
 * visit's result is collected in page order into a pre element, which the code finds in the
 * printed DOM, percent-decodes and parses as JSON into one VisitResult per visit. Any failure
 * along the way is thrown as std::runtime_error through fail.
 */
#include "BrowserHarness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <stdexcept>

namespace orvia::browsertest {

namespace {

// The wall-clock limit for the whole Chromium run, separate from the 8000 ms virtual time budget
// the pages get.
constexpr int chromiumTimeoutMs = 120000;
const QString harnessFile = QStringLiteral("browser-harness.html");
// Must match the tag harnessPage writes exactly, since parseResults finds the results by this
// text.
const QString resultsStart = QStringLiteral("<pre id=\"results\">");

[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

// Serialising a one-element JSON array and stripping its brackets yields a quoted, escaped
// JavaScript string literal. For example, a"b becomes ["a\"b"] and then "a\"b".
QString jsString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// The harness: each visit gets a new iframe, so every page starts from a
// fresh load with no script state left from the visit before. The results are
// percent-encoded so that the DOM dump prints them without HTML escapes.
QString harnessPage(const QList<Visit> &visits, const QString &helpers)
{
    QString list;
    for (const Visit &visit : visits) {
        // The page name is quoted through jsString, but the driver is pasted unescaped as a
        // function body, so it must itself be valid JavaScript.
        list += QStringLiteral("  {page: %1, driver: function (win, doc, page) {\n%2\n}},\n")
                    .arg(jsString(visit.page), visit.driver);
    }
    // Both arguments are substituted in one arg call, so a %1 or %2 inside the helpers or drivers
    // is not replaced again. The results pre stays empty until the last visit ends, and setTimeout
    // starts the next visit after the load handler returns.
    return QStringLiteral(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>harness</title></head>
<body>
<pre id="results"></pre>
<div id="frames"></div>
<script>
%1
var visits = [
%2];
var results = [];
var current = -1;
function nextVisit() {
  current++;
  var holder = document.getElementById("frames");
  holder.innerHTML = "";
  if (current >= visits.length) {
    document.getElementById("results").textContent = encodeURIComponent(JSON.stringify(results));
    return;
  }
  var visit = visits[current];
  var frame = document.createElement("iframe");
  frame.width = 1000;
  frame.height = 800;
  frame.addEventListener("load", function () {
    var win = frame.contentWindow;
    var result = {value: null, driverError: "", pageErrors: []};
    win.addEventListener("error", function (event) { result.pageErrors.push(String(event.message)); });
    try {
      result.value = visit.driver(win, frame.contentDocument, visit.page);
    } catch (e) {
      result.driverError = String(e);
    }
    results.push(result);
    setTimeout(nextVisit, 0);
  });
  frame.src = visit.page;
  holder.appendChild(frame);
}
nextVisit();
</script>
</body></html>
)")
        .arg(helpers, list);
}

QStringList chromiumArguments(const QString &profile, const QString &harnessPath)
{
    return {
        QStringLiteral("--headless"),
        QStringLiteral("--no-sandbox"),
        QStringLiteral("--disable-gpu"),
        QStringLiteral("--disable-quic"),
        QStringLiteral("--no-first-run"),
        QStringLiteral("--disable-background-networking"),
        QStringLiteral("--disable-component-update"),
        QStringLiteral("--disable-sync"),
        QStringLiteral("--allow-file-access-from-files"),
        QStringLiteral("--user-data-dir=") + profile,
        QStringLiteral("--virtual-time-budget=8000"),
        QStringLiteral("--dump-dom"),
        QUrl::fromLocalFile(harnessPath).toString(),
    };
}

QList<VisitResult> parseResults(const QString &dom, const QString &errorOutput)
{
    const qsizetype start = dom.indexOf(resultsStart);
    // The search for the closing tag starts at the opening tag, so an earlier pre element is never
    // taken as the end.
    const qsizetype end = dom.indexOf(QStringLiteral("</pre>"), start);
    if (start < 0 || end < 0)
        fail(QStringLiteral("Chromium printed no harness page; its errors:\n") + errorOutput.right(2000));
    const QString encoded = dom.mid(start + resultsStart.size(), end - start - resultsStart.size());
    // An empty pre means the harness never reached its last visit, most likely because the time
    // budget ran out first.
    if (encoded.isEmpty())
        fail(QStringLiteral("the visits did not finish within Chromium's time budget; its errors:\n")
             + errorOutput.right(2000));

    QJsonParseError error{};
    // encodeURIComponent output is plain ASCII, so the Latin-1 conversion loses nothing before the
    // text is decoded back to UTF-8 JSON.
    const QJsonDocument json = QJsonDocument::fromJson(QUrl::fromPercentEncoding(encoded.toLatin1()).toUtf8(), &error);
    // A parse failure gives a non-array document, and the parse error is reported.
    if (!json.isArray())
        fail(QStringLiteral("unreadable harness results: ") + error.errorString());

    QList<VisitResult> results;
    for (const QJsonValue &item : json.array()) {
        const QJsonObject object = item.toObject();
        // Missing keys read as an undefined value and an empty driver error.
        VisitResult result{object.value(QStringLiteral("value")), object.value(QStringLiteral("driverError")).toString(),
                           {}};
        for (const QJsonValue &message : object.value(QStringLiteral("pageErrors")).toArray())
            result.pageErrors << message.toString();
        results << result;
    }
    return results;
}

} // namespace

QList<VisitResult> BrowserHarness::run(const QString &folder, const QList<Visit> &visits, const QString &helpers)
{
    // Checked before anything is written, so a machine without Chromium fails with a clear
    // message.
    if (!QFileInfo(chromium).isExecutable())
        fail(QStringLiteral("Chromium is missing: no program at ") + chromium
             + QStringLiteral("; the browser tests need the Debian package chromium"));

    const QString harnessPath = QDir(folder).filePath(harnessFile);
    QFile harness(harnessPath);
    // Overwrites any harness page a previous run left in the same folder.
    if (!harness.open(QIODevice::WriteOnly) || harness.write(harnessPage(visits, helpers).toUtf8()) < 0)
        fail(QStringLiteral("cannot write the harness page ") + harnessPath);
    harness.close();

    // The temporary profile is removed when the function returns, so each run starts Chromium from
    // an empty profile.
    QTemporaryDir profile;
    if (!profile.isValid())
        fail(QStringLiteral("cannot create a Chromium profile folder"));
    QProcess process;
    process.start(chromium, chromiumArguments(profile.path(), harnessPath));
    if (!process.waitForStarted())
        fail(QStringLiteral("Chromium did not start: ") + process.errorString());
    if (!process.waitForFinished(chromiumTimeoutMs)) {
        // Kills Chromium and waits for it, so the process is reaped before the exception leaves.
        process.kill();
        process.waitForFinished();
        fail(QStringLiteral("Chromium did not finish within %1 s").arg(chromiumTimeoutMs / 1000));
    }
    // Standard error is read once, so both later failures can quote its last 2000 characters.
    const QString errorOutput = QString::fromUtf8(process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        fail(QStringLiteral("Chromium failed (exit code %1):\n").arg(process.exitCode()) + errorOutput.right(2000));

    const QList<VisitResult> results = parseResults(QString::fromUtf8(process.readAllStandardOutput()), errorOutput);
    // Callers pair results with visits by position, so the counts must match.
    if (results.size() != visits.size())
        fail(QStringLiteral("%1 visits gave %2 results").arg(visits.size()).arg(results.size()));
    return results;
}

} // namespace orvia::browsertest
