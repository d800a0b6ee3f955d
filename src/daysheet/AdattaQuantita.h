#pragma once

#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace orvia::db {
class Connection;
}

namespace orvia {

struct AppContext;

// How the balancing of one member of a day ended.
enum class EsitoMembro {
    NonRichiesto,       // the member's switch was off, or the day has no rows
    Invariato,          // no row changed: on target, or no kcal values at all
    Bilanciato,         // grams changed by the passes' own rules
    ObiettivoNonValido, // the member's name is blank, or its target is not a number from 500 to 10,000:
                        // nothing changed
    Irraggiungibile,    // the target could not be reached (no row could move any more, or a whole pass
                        // added no kcal): the member's rows were left as they were before
};

struct RisultatoAdatta
{
    bool giornoConRighe = false;
    EsitoMembro membro1 = EsitoMembro::NonRichiesto;
    EsitoMembro membro2 = EsitoMembro::NonRichiesto;
    // Rows written back (a row changed for both members counts once).
    int righeCambiate = 0;
};

// The limits of the day balancing.
namespace Bilanciamento {
inline constexpr double Passo = 10;
inline constexpr double GrammiMinimi = 20; // a row of this or less never moves
inline constexpr double GrammiMassimi = 2000; // raising never takes a row past this
inline constexpr double KcalMinime = 500;      // the range of a daily target the profile accepts
inline constexpr double KcalMassime = 10000;
inline constexpr double MargineAlzata1 = 25;
inline constexpr double MargineAlzata2 = 50;
inline constexpr double MargineAbbassata2 = 50;
} // namespace Bilanciamento

// A daily kcal target read with the program's one number reader (comma or
// point as the decimal mark); nothing for a text that is not a number, which
// the profile window never stores.
std::optional<double> obiettivoKcal(const QString &text);

// The target a member is balanced to: only a member with a name and a target
// from KcalMinime to KcalMassime is; nothing otherwise ("1.500" is 1.5, no
// target; a blank member 2 keeps no leftover target).
std::optional<double> obiettivoMembro(const QString &nome, const QString &kcal);

// The daily kcal targets and the names as typed in the household profile.
struct ObiettiviKcal
{
    QString kcal1; // KcalGiornaliere1
    QString kcal2; // KcalGiornaliere2
    QString nome1; // Nome1
    QString nome2; // Nome2: blank in a one-member household
};

// One sheet row as the balancing sees it: its grams and kcal per member.
struct RigaBilancio
{
    QVariant id;
    std::optional<double> kc100;
    std::array<std::optional<double>, 2> grammi;
    std::array<std::optional<double>, 2> totale;
    // Set by the balancing on each member whose grams it changed.
    std::array<bool, 2> cambiata{false, false};
};

// The balancing of one day's rows in memory, in their order: what
// AdattaQuantita does between reading and writing the day. `avanza` runs once
// when there are rows, between the two members. The caller writes the rows
// whose `cambiata` is set.
RisultatoAdatta bilanciaRighe(std::vector<RigaBilancio> &righe, bool membro1, bool membro2,
                              const ObiettiviKcal &obiettivi, const std::function<void()> &avanza = {});

// The day's rows as the balancing works on them, by ID.
std::vector<RigaBilancio> righeDaBilanciare(db::Connection &connection, const QString &day);
// Writes the grams and kcal of each member whose `cambiata` is set, all rows
// in one transaction.
void scriviRigheBilanciate(db::Connection &connection, const std::vector<RigaBilancio> &righe);

// The day balancing: fits one day's grams to each member's daily kcal target
// in steps of 10 g, as the diet sheet's synchronise commands and the menu
// compilation ask. Rows are read and balanced in memory; when rows change
// and another program has changed the file since they were read, the day is
// read and balanced again inside the one transaction that writes the changed
// rows, so that what is written is the balancing of the rows as the file
// holds them then, whatever another program stored since.
//
// Rows are visited by ID and only rows above 20 g move. Lowering runs passes
// from the first row, each ending at the row that brings the total to the
// target or below; it stops at or below the target (member 2: within 50 kcal
// above it). Raising runs passes that each go once round the rows, starting
// at the row after the one where the previous pass stopped, so that the
// grams the day lacks are spread over its rows instead of piling on the
// first ones; a pass ends as soon as the total is within 25 kcal (member 2:
// 50 kcal) below the target, and raising stops at or above it. No row is
// raised past GrammiMassimi.
//
// A member is balanced only with a name and a target from KcalMinime to
// KcalMassime (ObiettivoNonValido otherwise, nothing changed). When the
// target cannot be reached (no row can move any more, or a whole round of
// the rows adds no kcal, and the total is still short of it) the member's
// rows are left as they were before (Irraggiungibile).
//
// `avanza` runs once per call on a day that has rows, between the two
// members, whatever the switches: the progress bar of the menu generation.
// The hourglass is the caller's. Throws db::Error when a query or the write
// fails; nothing is written then.
RisultatoAdatta AdattaQuantita(db::Connection &connection, const QString &day, bool membro1, bool membro2,
                               const ObiettiviKcal &obiettivi, const std::function<void()> &avanza = {});

// The same over the main connection and the profile strings of the moment.
RisultatoAdatta AdattaQuantita(const AppContext &ctx, const QString &day, bool membro1, bool membro2,
                               const std::function<void()> &avanza = {});

} // namespace orvia
