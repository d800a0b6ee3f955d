#pragma once

#include "data/Impostazioni.h"
#include "data/SharedControls.h"
#include "db/TextAsRead.h"
#include "platform/Services.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace orvia::db {
class Connection;
}

namespace orvia {

// What every window of the program receives: the platform services, the main
// connection, the background window's shared controls and the shared module
// values that live for the whole run beside the routines of `ModNetServer`.
//
// Production builds one in start-up. A test builds one over doubles and a
// scratch database:
//     platform::testing::TestServices t;
//     SharedControls controls(t.dialogs, t.printing);
//     AppContext ctx(t.services, controls);
//     ctx.CnAzienda = db::Connection::open(fixturePath);
//     ctx.Nome1 = "Anna"; ctx.KcalGiornaliere1 = "1800";
struct AppContext
{
    AppContext(platform::Services &services, SharedControls &sfondo)
        : services(services), sfondo(sfondo)
    {
    }
    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;

    platform::Services &services;
    // The message line, error image, extended box and printer dialog.
    SharedControls &sfondo;

    // The one connection to the main database, open from start-up until the
    // main window unloads.
    std::shared_ptr<db::Connection> CnAzienda;
    // The optional system database, held open and never read.
    std::shared_ptr<db::Connection> CnSistema;

    // The household profile, in the order of the lines of ini/Anagrafica.txt.
    QString DataInizio1;
    QString DataInizio2;
    QString Nome1;
    QString Nome2;
    QString PesoInizio1;
    QString PesoInizio2;
    QString KcalGiornaliere1;
    QString KcalGiornaliere2;

    // Hand-off of the substitute chooser: the dish to replace, then the
    // chosen substitute as the file holds it, or an empty text.
    db::TextAsRead PiattoSostituto;
    // Hand-off of the member chooser: the pressed member's name, or empty.
    QString MembroScelto;

    // The user level; nothing in the program raises it from 0.
    quint8 LivelloUtente = 0;

    // The database paths as the path reader last read them.
    QString PercorsoAziendale;
    QString PercorsoReport;
    QString PercorsoSistema;
    QString NomeDbAziendale;
    QString CartellaAziendale;
    bool NetProc = false;

    // Today's date as text ("dd/MM/yyyy"), taken once at start: the insertion
    // date of records added through the data form.
    QString DataAvvio;

    // The installer's settings (mail address, outside calculator page,
    // calculator program), read once at start; defaults until then.
    Impostazioni impostazioni;

    // Shows a window modally and answers its result; a window whose load
    // already closed it answers Rejected without showing. Tests set
    // `mostraModale` to drive the window as a user would instead of exec().
    std::function<int(platform::Form &)> mostraModale;
    int showModal(platform::Form &form);

    // True when member 2 has a name (not empty after trimming).
    bool dueMembri() const { return !Nome2.trimmed().isEmpty(); }
    // Member 1's or member 2's daily kcal target read as a number (comma or
    // point as the decimal mark); nullopt when the text is not a number.
    std::optional<double> kcalGiornaliere(int member) const;
};

} // namespace orvia
