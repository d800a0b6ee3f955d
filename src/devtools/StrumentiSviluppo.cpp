/*
 * Runs one developer data tool from the command line. esegui parses the arguments against the
 * elenco table, finds the program folder and the database, and reads the profile only for tools
 * that need kcal. It then opens the connection, asking for a key if a password is refused, and
 * stops writing tools on a read-only database. Finally it hands the chosen tool a DataTools wired
 * to a ResocontoConsole and turns the tool's result into an exit code.
 */
#include "devtools/StrumentiSviluppo.h"

#include "app/FileAnagrafica.h"
#include "data/FileImpostazioni.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/FileAccess.h"
#include "foods/DataTools.h"
#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace orvia::StrumentiSviluppo {

namespace {

// What a tool reports, printed: its closing word and the files it wrote on
// the output, a failure on the error stream. The dish it is working on is
// the main window's title only; here nothing shows it.
class ResocontoConsole : public DataTools::Resoconto
{
public:
    explicit ResocontoConsole(Console &console) : m_console(console) {}

    // Titles are dropped; only warnings, failures and written files reach the terminal.
    void titolo(const QString &) override {}
    void avviso(const QString &testo) override { m_console.out << testo << Qt::endl; }
    void fallito(const QString &testo) override
    {
        // CRLF line breaks in a failure text become plain newlines on the terminal.
        m_console.err << QString(testo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << Qt::endl;
    }
    void apri(const QString &path) override
    {
        // The path is printed with the platform's separators.
        m_console.out << QStringLiteral("File scritto: ") << QDir::toNativeSeparators(path) << Qt::endl;
    }

private:
    Console &m_console;
};

struct Strumento
{
    const char *nome;
    const char *descrizione;
    // The profile's daily kcal targets are read only by the tool that needs them.
    bool servonoKcal;
    // A tool that always writes the database refuses, before it begins, a
    // database that can only be read; the others only read it, or write
    // only a working table they lack, which the database then refuses.
    bool scriveDatabase;
    // The tool's work; it gets the profile's lines, which stay empty unless servonoKcal is set,
    // and returns true on success.
    std::function<bool(DataTools &, const QStringList &profilo)> esegui;
};

// The table's order is the order in which uso lists the tools and strumenti() returns them; trova
// takes the first name that matches.
const Strumento elenco[] = {
    {"ImportaGruppiSostituti", "coppie di GruppoPiattiSostituiti dalle liste sostituisci1100 di Sostituisci", false,
     true, [](DataTools &d, const QStringList &) { return d.ImportaGruppiSostituti(); }},
    {"NoCorrispondenti", "i piatti senza composizione con le loro due liste, in Sviluppo/NoCorrispondenza.txt",
     false, false, [](DataTools &d, const QStringList &) { return d.NoCorrispondenti(); }},
    {"SostituisciMaster", "una riga di SostituisciMaster per riga delle liste sostituisci1100", false, true,
     [](DataTools &d, const QStringList &) { return d.SostituisciMaster(); }},
    {"TotalizzaTotali", "grammi e kcal di Piattinew ai livelli da 1200 a 2500 kcal", false, true,
     [](DataTools &d, const QStringList &) { return d.TotalizzaTotali(); }},
    {"ScriviListaSostituti", "le due liste di ogni piatto in Sviluppo/TESTI/Piatti.txt", false, false,
     [](DataTools &d, const QStringList &) { return d.ScriviListaSostituti(); }},
    {"PozzoDati", "le ricette di PozzoDati in Sviluppo/Piatti1400.txt e i loro grammi in Piatticopia", false, true,
     [](DataTools &d, const QStringList &) { return d.PozzoDati(); }},
    {"ImportaAlimenti", "la tabella Alimenti da Sviluppo/TESTI/Piatti.txt, con le kcal giornaliere del profilo", true,
     true, [](DataTools &d, const QStringList &profilo) {
         // The two daily kcal targets are passed as the profile lines that TextFile::line gives
         // for 7 and 8.
         return d.ImportaAlimenti(platform::TextFile::line(profilo, 7), platform::TextFile::line(profilo, 8));
     }},
    {"AccoppiaAlimenti", "le righe di Alimenti a coppie in alimenti2", false, true,
     [](DataTools &d, const QStringList &) { return d.AccoppiaAlimenti(); }},
};

// Returns null when no name matches. Case is ignored, so "pozzodati" finds PozzoDati.
const Strumento *trova(const QString &nome)
{
    for (const Strumento &strumento : elenco)
        if (nome.compare(QLatin1String(strumento.nome), Qt::CaseInsensitive) == 0)
            return &strumento;
    return nullptr;
}

int uso(Console &console, const QString &errore)
{
    QTextStream &err = console.err;
    err << errore << Qt::endl << Qt::endl
        << "Uso: orvia-tools <strumento> [--db FILE] [--folder CARTELLA]" << Qt::endl
        << "Strumenti dello sviluppatore sui dati dei piatti; ognuno registra tutto o nulla "
           "e crea le tabelle di lavoro che gli mancano:"
        << Qt::endl;
    // Names are padded to 24 characters so the descriptions line up; the longest name is shorter
    // than that.
    for (const Strumento &strumento : elenco)
        err << "  " << QString::fromLatin1(strumento.nome).leftJustified(24) << QString::fromUtf8(strumento.descrizione)
            << Qt::endl;
    err << "--folder  la cartella del programma (se manca: ~/.local/share/orvia)" << Qt::endl
        << "--db      il database principale (se manca: quello indicato in INI/GestioneRete.INI della cartella)"
        << Qt::endl;
    return UsoErrato;
}

struct Argomenti
{
    const Strumento *strumento = nullptr;
    QString database;
    QString cartella;
};

// The arguments read, or the reason they cannot be.
std::optional<QString> leggiArgomenti(const QStringList &argomenti, Argomenti &letti)
{
    // Example: "PozzoDati --db x.db" sets the tool name to PozzoDati and database to x.db; options
    // and the tool may come in any order.
    QString nome;
    for (qsizetype i = 0; i < argomenti.size(); ++i) {
        const QString &argomento = argomenti.at(i);
        QString *valore = nullptr;
        if (argomento == QLatin1String("--db"))
            valore = &letti.database;
        else if (argomento == QLatin1String("--folder"))
            valore = &letti.cartella;
        if (valore) {
            // An option given last, or followed by an empty argument, is refused. A following
            // argument that starts with "-" is still taken as the value, so "--db -x" sets the
            // database to "-x".
            if (i + 1 >= argomenti.size() || argomenti.at(i + 1).isEmpty())
                return argomento + QStringLiteral(" vuole un valore.");
            *valore = argomenti.at(++i);
        } else if (argomento.startsWith(QLatin1String("-"))) {
            // Any other argument starting with "-", a lone "-" included, is an unknown option.
            return QStringLiteral("Opzione sconosciuta: ") + argomento;
        } else if (!nome.isEmpty()) {
            // A second positional argument is refused rather than replacing the first.
            return QStringLiteral("Uno strumento alla volta: ") + nome + QStringLiteral(" e ") + argomento;
        } else {
            nome = argomento;
        }
    }
    // This is checked only after every argument has been read, so an earlier option error is
    // reported instead of a missing tool.
    if (nome.isEmpty())
        return QStringLiteral("Manca lo strumento.");
    letti.strumento = trova(nome);
    if (!letti.strumento)
        return QStringLiteral("Strumento sconosciuto: ") + nome;
    return std::nullopt;
}

// The main database the program folder's paths file names (its line 4).
QString databaseDellaCartella(const platform::ProgramFolder &folder)
{
    // Without the paths file the result is empty, and esegui then asks for --db.
    if (!folder.exists(FileImpostazioni::GestioneRete))
        return {};
    try {
        // A read failure also gives an empty result, so esegui reports it the same way as a
        // missing file.
        return platform::TextFile::line(platform::TextFile::readLines(folder.path(FileImpostazioni::GestioneRete)), 4);
    } catch (const platform::FileError &) {
        return {};
    }
}

std::shared_ptr<db::Connection> apri(const QString &percorso, Console &console)
{
    try {
        return db::Connection::open(percorso);
    } catch (const db::Error &error) {
        // Only a refused password goes on to ask for a key; any other error ends here.
        if (error.number() != db::Error::PasswordRefused) {
            console.err << "Il database " << percorso << " non si apre: " << error.number() << " * "
                        << error.description() << Qt::endl;
            return nullptr;
        }
    }
    // No callback, no answer at end of input, or an empty answer all end in the "no password
    // given" message.
    const std::optional<QString> chiave = console.chiediPassword ? console.chiediPassword() : std::nullopt;
    if (chiave && !chiave->isEmpty()) {
        try {
            return db::Connection::open(percorso, *chiave);
        } catch (const db::Error &error) {
            console.err << "Database protetto con password: " << error.description() << Qt::endl;
            return nullptr;
        }
    }
    console.err << "Database protetto con password: nessuna password data." << Qt::endl;
    return nullptr;
}

} // namespace

// The tool names in table order, as the command accepts them.
QStringList strumenti()
{
    QStringList nomi;
    for (const Strumento &strumento : elenco)
        nomi << QString::fromLatin1(strumento.nome);
    return nomi;
}

int esegui(const QStringList &argomenti, Console &console)
{
    Argomenti letti;
    if (const std::optional<QString> errore = leggiArgomenti(argomenti, letti))
        return uso(console, *errore);

    const QString radice = letti.cartella.isEmpty() ? platform::ProgramFolder::productionRoot() : letti.cartella;
    if (!QFileInfo(radice).isDir()) {
        console.err << "La cartella del programma " << radice << " non esiste." << Qt::endl;
        return Fallito;
    }
    // A relative --folder is made absolute before the folder resolves its paths.
    const platform::ProgramFolder folder(QFileInfo(radice).absoluteFilePath());

    QString database = letti.database;
    // --db wins over the database named in the folder's paths file.
    if (database.isEmpty()) {
        database = databaseDellaCartella(folder);
        if (database.isEmpty()) {
            console.err << "Nessun database indicato: manca " << folder.path(FileImpostazioni::GestioneRete)
                        << "; usa --db FILE." << Qt::endl;
            return Fallito;
        }
    }

    QStringList profilo;
    // The profile is read before the database is opened, so a missing profile fails without asking
    // for a password.
    if (letti.strumento->servonoKcal) {
        const std::optional<QStringList> righe = FileAnagrafica::leggi(folder);
        if (!righe) {
            console.err << QString::fromLatin1(letti.strumento->nome) << ": manca il profilo "
                        << folder.path(FileAnagrafica::Percorso) << " con le kcal giornaliere dei membri." << Qt::endl;
            return Fallito;
        }
        profilo = *righe;
    }

    const std::shared_ptr<db::Connection> connection = apri(database, console);
    if (!connection)
        return Fallito;
    // A tool that writes is stopped here, before DataTools is built, so nothing begins on a
    // database that only reads.
    if (letti.strumento->scriveDatabase && connection->isReadOnly()) {
        console.err << QString::fromLatin1(letti.strumento->nome) << ": nulla è stato registrato." << Qt::endl
                    << db::readOnlyRefusal(database, QStringLiteral("il database non accetta scritture")) << Qt::endl;
        return Fallito;
    }
    ResocontoConsole resoconto(console);
    DataTools tools(*connection, folder, resoconto);
    // The tool's boolean result becomes the Riuscito or Fallito exit code.
    return letti.strumento->esegui(tools, profilo) ? Riuscito : Fallito;
}

} // namespace orvia::StrumentiSviluppo
