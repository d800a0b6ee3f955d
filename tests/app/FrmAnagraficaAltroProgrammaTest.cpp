// The household profile saved by a second Orvia started on the same program
// folder while this one's profile window was open: this window's save never
// overwrites it. The other Orvia saves through the same code, over the file
// as its own window read it.
#include "app/FrmAnagrafica.h"

#include "app/FileAnagrafica.h"
#include "data/TestContext.h"
#include "fixtures/WindowSweep.h"

#include <QLineEdit>
#include <QPushButton>

namespace orvia {
namespace {

namespace Answer = platform::Answer;

const QString Salvataggio = QStringLiteral("Salvataggio dati");
const QString Rifiuto = QStringLiteral("I dati non sono stati salvati:\r\nUn altro programma ha registrato "
                                       "l'anagrafica dopo che questa finestra l'aveva letta; ora la finestra la "
                                       "mostra com'è nel file.");

// The profile of the two members with their daily targets, in file order.
QStringList profilo(const QString &kcal1, const QString &kcal2)
{
    return {QStringLiteral("01/02/2024"), QStringLiteral("03/02/2024"), QStringLiteral("Anna"),
            QStringLiteral("Bruno"),      QStringLiteral("70"),         QStringLiteral("85"),
            kcal1,                        kcal2};
}

// The bytes of the profile file holding those lines.
QByteArray comeNelFile(const QStringList &righe)
{
    return (righe.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

class ProfiloDiAltroOrvia : public ::testing::Test
{
protected:
    // The window opened on a profile of 1800 and 1750 kcal, or on none.
    explicit ProfiloDiAltroOrvia(bool conProfilo = true)
    {
        if (conProfilo)
            altroOrviaSalva(profilo(QStringLiteral("1800"), QStringLiteral("1750")));
        testing::showActive(window());
    }

    FrmAnagrafica &window() { return FrmAnagrafica::ref(t.ctx); }
    QLineEdit *box(int n) { return window().findChild<QLineEdit *>(QStringLiteral("Text%1").arg(n)); }
    void click(const char *name)
    {
        QTest::mouseClick(window().findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
        testing::settle();
    }
    // Member 2's daily target typed as a user does, on its own frame.
    void kcalSecondo(const QString &kcal)
    {
        click("Command2");
        testing::typeOver(box(8), kcal);
    }
    // The other Orvia's window read the file and saves its lines over it.
    void altroOrviaSalva(const QStringList &righe)
    {
        platform::FileAsRead letto = FileAnagrafica::leggiFile(t.t.folder);
        FileAnagrafica::scrivi(t.t.folder, righe, letto);
    }
    QByteArray file() const { return testing::bytesOf(t.t.folder.path(FileAnagrafica::Percorso)); }
    // The window, its boxes and the shared profile strings show the profile.
    void expectShown(const QStringList &righe)
    {
        EXPECT_TRUE(window().isVisible()) << "the window stays open";
        const int boxes[] = {3, 4, 5, 6, 1, 2, 7, 8};
        for (int i = 0; i < FileAnagrafica::Righe; ++i)
            EXPECT_EQ(box(boxes[i])->text(), righe[i]) << "Text" << boxes[i];
        EXPECT_EQ(FileAnagrafica::valori(t.ctx), righe);
    }
    // The refusal boxes shown since `from`.
    int refusals(size_t from) const
    {
        int count = 0;
        for (size_t i = from; i < t.t.dialogs.records().size(); ++i)
            count += t.t.dialogs.records()[i].text.contains(QStringLiteral("non sono stati salvati"));
        return count;
    }

    testing::TestContext t;
};

// How the user saves: "Registra nuovi dati" clicked, "Chiudi" clicked or
// reached by keys and answered Sì; the other Orvia saves before it, or while
// the question waits for its answer.
struct ModoDiSalvare
{
    const char *name;
    bool chiudi;
    bool perTasti;
    bool mentreChiede;
};

void PrintTo(const ModoDiSalvare &c, std::ostream *out)
{
    *out << c.name;
}

class SalvataggioSopraAltroOrvia : public ProfiloDiAltroOrvia, public ::testing::WithParamInterface<ModoDiSalvare>
{
protected:
    // Saves as the case says, the other Orvia saving first; the box of the
    // refusal answered.
    void salvaRifiutato(const std::function<void()> &altroOrvia)
    {
        const ModoDiSalvare &modo = GetParam();
        if (!modo.chiudi) {
            altroOrvia();
            t.t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Anagrafica"), Rifiuto});
            click("Command3");
            return;
        }
        if (!modo.mentreChiede)
            altroOrvia();
        t.t.dialogs.expectMessageBox(Answer::Yes, {Salvataggio, QStringLiteral("Vuoi salvare i dati inseriti?"),
                                                   modo.mentreChiede ? altroOrvia : std::function<void()>()});
        t.t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Anagrafica"), Rifiuto});
        if (modo.perTasti)
            testing::menuByKeys(window(), 0);
        else
            testing::menuByClick(testing::barOf(window()), QStringLiteral("Chiudi"));
        testing::settle();
    }
};

TEST_P(SalvataggioSopraAltroOrvia, isRefusedWithOneBoxAndTheWindowShowsTheOtherSave)
{
    const QStringList altro = profilo(QStringLiteral("1850"), QStringLiteral("1750"));
    kcalSecondo(QStringLiteral("1700"));
    salvaRifiutato([&] { altroOrviaSalva(altro); });
    t.t.dialogs.verifyAllUsed();
    EXPECT_EQ(t.t.dialogs.records().size(), GetParam().chiudi ? 2u : 1u) << "one box beside the question";
    EXPECT_EQ(file(), comeNelFile(altro)) << "nothing written";
    expectShown(altro);

    // Typed again over what the window now shows, it saves.
    const size_t from = t.t.dialogs.records().size();
    kcalSecondo(QStringLiteral("1700"));
    click("Command3");
    EXPECT_EQ(refusals(from), 0);
    EXPECT_EQ(file(), comeNelFile(profilo(QStringLiteral("1850"), QStringLiteral("1700"))));
}

INSTANTIATE_TEST_SUITE_P(Modi, SalvataggioSopraAltroOrvia,
                         ::testing::Values(ModoDiSalvare{"RegistraCliccato", false, false, false},
                                           ModoDiSalvare{"ChiudiCliccato", true, false, false},
                                           ModoDiSalvare{"ChiudiPerTasti", true, true, false},
                                           ModoDiSalvare{"ChiudiMentreChiede", true, false, true}),
                         [](const ::testing::TestParamInfo<ModoDiSalvare> &info) { return info.param.name; });

TEST_F(ProfiloDiAltroOrvia, theWindowsOwnSavesOneAfterAnotherAreNeverRefused)
{
    kcalSecondo(QStringLiteral("1700"));
    click("Command3");
    click("Command1");
    testing::typeOver(box(7), QStringLiteral("1650"));
    click("Command3");
    EXPECT_EQ(file(), comeNelFile(profilo(QStringLiteral("1650"), QStringLiteral("1700"))));

    kcalSecondo(QStringLiteral("1600"));
    t.t.dialogs.expectMessageBox(Answer::Yes, {Salvataggio});
    testing::menuByClick(testing::barOf(window()), QStringLiteral("Chiudi"));
    testing::settle();
    EXPECT_EQ(t.t.dialogs.records().size(), 1u) << "the question alone";
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(file(), comeNelFile(profilo(QStringLiteral("1650"), QStringLiteral("1600"))));
}

TEST_F(ProfiloDiAltroOrvia, aFileTheOtherOrviaRewroteWithTheSameBytesTakesTheSave)
{
    kcalSecondo(QStringLiteral("1700"));
    altroOrviaSalva(profilo(QStringLiteral("1800"), QStringLiteral("1750")));
    click("Command3");
    EXPECT_TRUE(t.t.dialogs.records().empty());
    EXPECT_EQ(file(), comeNelFile(profilo(QStringLiteral("1800"), QStringLiteral("1700"))));
    EXPECT_EQ(t.ctx.KcalGiornaliere2, QStringLiteral("1700"));
}

class PrimoAvvioDiDueOrvia : public ProfiloDiAltroOrvia
{
protected:
    PrimoAvvioDiDueOrvia() : ProfiloDiAltroOrvia(false) {}
};

// Both programs started on a folder without a profile ask for one: the one
// saved first is kept.
TEST_F(PrimoAvvioDiDueOrvia, aProfileTheOtherOrviaSavedFirstIsKept)
{
    ASSERT_EQ(box(3)->text(), QStringLiteral("15/03/2024")) << "no profile at the load";
    testing::typeOver(box(5), QStringLiteral("Carla"));
    testing::typeOver(box(7), QStringLiteral("1900"));
    const QStringList altro = profilo(QStringLiteral("1850"), QStringLiteral("1750"));
    altroOrviaSalva(altro);
    t.t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Anagrafica"), Rifiuto});
    click("Command3");
    t.t.dialogs.verifyAllUsed();
    EXPECT_EQ(file(), comeNelFile(altro));
    expectShown(altro);
}

} // namespace
} // namespace orvia
