#pragma once

#include "data/FileImpostazioni.h"
#include "db/Connection.h"
#include "fixtures/FixtureDb.h"
#include "foods/DataToolsTabelle.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "weight/PrintQt.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace orvia::testing {

// What one run of the command left: its exit code and its two streams, the
// program folder's path written as "<cartella>".
struct Esito
{
    int codice = -1;
    QStringList uscita;
    QString errori;
};

// A program folder and a main database of their own, and the command run
// on them as a separate process.
class Banco
{
public:
    explicit Banco(const FixtureDb::Options &options = {})
        : database(options), folder(cartella.path())
    {
    }

    db::Connection &cn() { return *database.connection(); }

    // Runs orvia-tools with the arguments; `--folder` and `--db` of this
    // bench are added unless `soli` is set.
    Esito esegui(QStringList argomenti, const QByteArray &ingresso = {}, bool soli = false,
                 const QProcessEnvironment &ambiente = QProcessEnvironment::systemEnvironment())
    {
        if (!soli)
            argomenti << QStringLiteral("--folder") << cartella.path() << QStringLiteral("--db") << database.path();
        QProcess process;
        process.setProcessEnvironment(ambiente);
        process.start(QStringLiteral(ORVIA_TOOLS_EXE), argomenti);
        EXPECT_TRUE(process.waitForStarted());
        process.write(ingresso);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        Esito esito;
        esito.codice = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        const auto testo = [this](const QByteArray &bytes) {
            return QString::fromUtf8(bytes).replace(QDir::toNativeSeparators(cartella.path()), QStringLiteral("<cartella>"));
        };
        esito.uscita = testo(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        esito.errori = testo(process.readAllStandardError());
        return esito;
    }

    // The rows of a query, each row's values joined by "|".
    QStringList righe(const QString &sql)
    {
        QStringList result;
        for (const QVariantList &row : cn().query(sql)) {
            QStringList values;
            for (const QVariant &value : row)
                values << value.toString();
            result << values.join(QLatin1Char('|'));
        }
        return result;
    }

    bool esiste(const QString &tabella) { return DataToolsTabelle::esiste(cn(), tabella); }
    // A developer table made and filled before the tool runs.
    void crea(const QString &tabella) { DataToolsTabelle::crea(cn(), tabella); }

    void liste(const QString &piatto, const QVariant &lista1100, const QVariant &lista1500 = {})
    {
        cn().execute(QStringLiteral("INSERT INTO Sostituisci (Piatto, sostituisci1100, sostituisci1500) "
                                    "VALUES (?, ?, ?)"),
                     {piatto, lista1100, lista1500});
    }

    void scriviFile(const QString &relativo, const QStringList &lines)
    {
        folder.ensureFolder(relativo.section(QLatin1Char('/'), 0, -2));
        platform::TextFile::writeLines(folder.path(relativo), lines);
    }
    QStringList leggiFile(const QString &relativo) { return platform::TextFile::readLines(folder.path(relativo)); }

    // The paths file that names this bench's database, as the set-up window writes it.
    void gestioneRete(const QString &radice)
    {
        const QFileInfo info(database.path());
        platform::ProgramFolder(radice).ensureFolder(platform::ProgramFolder::Ini);
        platform::TextFile::writeLines(platform::ProgramFolder(radice).path(FileImpostazioni::GestioneRete),
                                       FileImpostazioni::righeGestioneRete(info.absolutePath(), info.fileName()));
    }

    FixtureDb database;
    QTemporaryDir cartella;
    platform::ProgramFolder folder;
};

} // namespace orvia::testing
