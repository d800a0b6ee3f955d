/*
 * Implements the shared plumbing of DataTools and four of its tools. Each tool passes its name,
 * the tables it needs and its work to esegui. esegui opens one transaction, checks or creates the
 * tables, runs the work and commits, turning a db::Error, platform::FileError or
 * std::runtime_error into one fallito report. The list tools read the multi-line lists of
 * Sostituisci with queryAsHeld and split them with righeTenute, so names held as raw bytes reach
 * the new rows byte for byte.
 */
#include "foods/DataTools.h"

#include "db/Connection.h"
#include "db/ColumnType.h"
#include "db/Error.h"
#include "db/RawText.h"
#include "db/TextAsRead.h"
#include "db/Transaction.h"
#include "foods/DataToolsTabelle.h"
#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

#include <array>

namespace orvia {

namespace {

// The daily kcal levels of Piattinew computed from qt1100 and qt1500.
constexpr std::array<int, 13> LivelliPiattinew = {1200, 1300, 1400, 1600, 1700, 1800, 1900,
                                                  2000, 2100, 2200, 2300, 2400, 2500};

// Builds one UPDATE with 13 qt and 13 tot assignments and the ID last, 27 placeholders in all;
// callers must pass the parameters in that order.
QString aggiornaLivelli()
{
    QStringList set;
    for (int livello : LivelliPiattinew)
        set << QStringLiteral("qt%1 = ?").arg(livello);
    for (int livello : LivelliPiattinew)
        set << QStringLiteral("tot%1 = ?").arg(livello);
    return QStringLiteral("UPDATE Piattinew SET ") + set.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ID = ?");
}

// The lines of a list as the file holds it (db::Connection::queryAsHeld),
// each as the file holds it: the names of a list another program wrote in
// Latin-1 are their bytes, so that the rows made of them name the very
// dishes.
QList<db::TextAsRead> righeTenute(const QVariant &testo)
{
    // A raw value keeps its bytes and a Null becomes empty; anything else is taken as text and
    // encoded in UTF-8.
    const db::RawText *raw = db::rawTextOf(testo);
    QByteArray bytes = raw ? raw->bytes : db::isNullValue(testo) ? QByteArray() : testo.toString().toUtf8();
    // CRLF is replaced first and a lone CR after, so "a\r\nb\rc" gives the three lines a, b, c
    // with no empty line between a and b.
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    QList<db::TextAsRead> lines;
    for (const QByteArray &line : bytes.split('\n'))
        lines << db::TextAsRead::fromBytes(line);
    return lines;
}

// A name of a list without its leading and trailing blanks; one held as its
// bytes loses only the blanks of the bytes.
db::TextAsRead senzaSpazi(const db::TextAsRead &nome)
{
    // QByteArray::trimmed removes ASCII whitespace at both ends, tabs included, without decoding
    // the bytes.
    if (const db::RawText *raw = db::rawTextOf(nome.held))
        return db::TextAsRead::fromBytes(raw->bytes.trimmed());
    return nome.shown.trimmed();
}

} // namespace

DataTools::DataTools(db::Connection &connection, const platform::ProgramFolder &folder, Resoconto &resoconto)
    : m_connection(connection), m_folder(folder), m_resoconto(resoconto)
{
}

QStringList DataTools::righe(const QVariant &testo)
{
    // A Null gives an empty text, which after the same CRLF and CR folding still splits into one
    // empty line.
    QString text = db::isNullValue(testo) ? QString() : testo.toString();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

QString DataTools::senzaBlank(const QString &testo)
{
    qsizetype start = 0;
    qsizetype end = testo.size();
    // Only the space character counts, so "  a\tb  " gives "a\tb", and a leading tab is kept.
    while (start < end && testo.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && testo.at(end - 1) == QLatin1Char(' '))
        --end;
    return testo.mid(start, end - start);
}

QString DataTools::percorso(const QString &relativo) const
{
    // section(0, -2) drops the file name: "Sviluppo/TESTI/Piatti.txt" makes sure "Sviluppo/TESTI"
    // exists before the full path is answered.
    m_folder.ensureFolder(relativo.section(QLatin1Char('/'), 0, -2));
    return m_folder.path(relativo);
}

bool DataTools::esegui(const QString &strumento, const QStringList &tabelle, const std::function<void()> &lavoro)
{
    const auto fallito = [&](const QString &perche) {
        m_resoconto.fallito(strumento + QStringLiteral(": nulla è stato registrato.\r\n") + perche);
        return false;
    };
    try {
        db::Transaction transaction(m_connection);
        for (const QString &tabella : tabelle) {
            if (DataToolsTabelle::esiste(m_connection, tabella))
                continue;
            // A missing program table stops the tool before any work; only developer tables are
            // created when missing.
            if (!DataToolsTabelle::diSviluppo(tabella))
                return fallito(QStringLiteral("Manca la tabella ") + tabella + QStringLiteral(" nel database."));
            DataToolsTabelle::crea(m_connection, tabella);
        }
        // The work runs only after every table has passed, and commit follows only when the work
        // returns without throwing.
        lavoro();
        transaction.commit();
    } catch (const db::Error &error) {
        // The three catches cover what the tools throw: database errors with their number, file
        // errors, and the runtime errors the tools raise themselves.
        return fallito(QString::number(error.number()) + QStringLiteral(" * ") + error.description());
    } catch (const platform::FileError &error) {
        return fallito(error.message());
    } catch (const std::runtime_error &error) {
        return fallito(QString::fromUtf8(error.what()));
    }
    return true;
}

bool DataTools::ImportaGruppiSostituti()
{
    const bool fatto = esegui(QStringLiteral("ImportaGruppiSostituti"),
                              {QStringLiteral("Sostituisci"), QStringLiteral("GruppoPiattiSostituiti")}, [this] {
        // Dish and names as the file holds them, so that each pair names
        // the very dishes.
        const QList<QVariantList> piatti =
            m_connection.queryAsHeld(QStringLiteral("SELECT Piatto, sostituisci1100 FROM Sostituisci ORDER BY ID"));
        // Dishes come in ID order; each row pairs the dish as held with the trimmed name.
        for (const QVariantList &piatto : piatti) {
            for (const db::TextAsRead &riga : righeTenute(piatto.at(1))) {
                const db::TextAsRead nome = senzaSpazi(riga);
                // A line with a hyphen separates groups of names.
                if (nome.shown.isEmpty() || riga.shown.contains(QLatin1Char('-')))
                    continue;
                m_connection.execute(
                    QStringLiteral("INSERT INTO GruppoPiattiSostituiti (alimento, sostituisci) VALUES (?, ?)"),
                    {piatto.at(0), nome.held});
            }
            // The title changes after all rows of a dish are written, so it names the last dish
            // finished.
            m_resoconto.titolo(db::TextAsRead::fromStored(piatto.at(0)).shown);
        }
    });
    if (fatto)
        m_resoconto.avviso(QStringLiteral("Fatto"));
    return fatto;
}

bool DataTools::NoCorrispondenti()
{
    QString file;
    const bool fatto = esegui(QStringLiteral("No Corrispondenti"),
                              {QStringLiteral("Sostituisci"), QStringLiteral("Piatti"), QStringLiteral("Nocorrispondenza")},
                              [&] {
        const QList<QVariantList> piatti = m_connection.query(
            QStringLiteral("SELECT Piatto, sostituisci1100, sostituisci1500 FROM Nocorrispondenza"));
        QStringList lines;
        // List 1 is sostituisci1100 and list 2 is sostituisci1500, by their column indexes in the
        // query; the separator goes only between them.
        for (int lista : {1, 2}) {
            if (lista == 2)
                lines << Separatore;
            for (const QVariantList &piatto : piatti) {
                m_resoconto.titolo(piatto.at(0).toString());
                // Each dish appears as an empty line, its name, another empty line, then its list
                // lines.
                lines << QString() << piatto.at(0).toString() << QString() << righe(piatto.at(lista));
            }
        }
        file = percorso(FileNoCorrispondenti);
        platform::TextFile::writeLines(file, lines);
    });
    if (!fatto)
        return false;
    // The file is opened only after the transaction has committed.
    m_resoconto.apri(file);
    m_resoconto.avviso(QStringLiteral("fatto"));
    return true;
}

bool DataTools::SostituisciMaster()
{
    return esegui(QStringLiteral("Sostituisci"),
                  {QStringLiteral("Sostituisci"), QStringLiteral("SostituisciMaster")}, [this] {
        // Dishes come in name order, but each row stores the dish ID with the untrimmed line.
        const QList<QVariantList> piatti =
            m_connection.queryAsHeld(QStringLiteral("SELECT ID, sostituisci1100 FROM Sostituisci ORDER BY Piatto"));
        for (const QVariantList &piatto : piatti) {
            for (const db::TextAsRead &riga : righeTenute(piatto.at(1))) {
                // Here a line of blanks is a name: only empty lines and
                // separators are passed over.
                if (riga.shown.isEmpty() || riga.shown.contains(QLatin1Char('-')))
                    continue;
                m_connection.execute(QStringLiteral("INSERT INTO SostituisciMaster (TipoId, Piatto) VALUES (?, ?)"),
                                     {piatto.at(0), riga.held});
            }
            m_resoconto.titolo(piatto.at(0).toString());
        }
    });
}

bool DataTools::TotalizzaTotali()
{
    const bool fatto = esegui(QStringLiteral("Totalizza totali"), {QStringLiteral("Piattinew")}, [this] {
        const QString aggiorna = aggiornaLivelli();
        // Only rows with positive KC100gr and qt1100 are computed here, and rows where either is
        // zero get the fixed values below. A row that meets neither condition, such as one with a
        // Null, keeps its values.
        const QList<QVariantList> pieni = m_connection.query(
            QStringLiteral("SELECT ID, KC100gr, qt1100, qt1500 FROM Piattinew "
                           "WHERE KC100gr > 0 AND qt1100 > 0 ORDER BY ID"));
        for (const QVariantList &riga : pieni) {
            // A missing qt1500 stops the whole tool: the runtime error reaches esegui and nothing
            // is committed.
            if (db::isNullValue(riga.at(3)))
                throw std::runtime_error(QStringLiteral("La riga ID %1 di Piattinew non ha qt1500.")
                                             .arg(riga.at(0).toString())
                                             .toStdString());
            const double kc100 = riga.at(1).toDouble();
            const double qt1100 = riga.at(2).toDouble();
            const double passo = (riga.at(3).toDouble() - qt1100) / 5;
            // Level by level, each from the one before, as the sheet was computed.
            QVariantList quantita;
            // With qt1100 100 and qt1500 150, the step is 10 and the levels get 120, 130, 140,
            // then 160 and so on up to 250 for 2500.
            double qt = qt1100 + passo;
            for (int livello : LivelliPiattinew) {
                if (livello == 1600)
                    qt += passo; // 1500 is skipped: two steps
                qt += passo;
                quantita << qt;
            }
            QVariantList params = quantita;
            for (const QVariant &q : quantita)
                params << kc100 / 100 * q.toDouble();
            params << riga.at(0);
            m_connection.execute(aggiorna, params);
        }
        const QList<QVariantList> vuote = m_connection.query(
            QStringLiteral("SELECT ID, qt1100 FROM Piattinew WHERE KC100gr = 0 OR qt1100 = 0 ORDER BY ID"));
        for (const QVariantList &riga : vuote) {
            QVariantList params;
            // Each qt level takes qt1100 unchanged and each tot takes 0, whichever of the two
            // values is zero.
            for (std::size_t i = 0; i < LivelliPiattinew.size(); ++i)
                params << riga.at(1);
            for (std::size_t i = 0; i < LivelliPiattinew.size(); ++i)
                params << 0.0;
            params << riga.at(0);
            m_connection.execute(aggiorna, params);
        }
    });
    if (fatto)
        m_resoconto.avviso(QStringLiteral("terminato"));
    return fatto;
}

} // namespace orvia
