/*
 * Holds the fixed Italian prose of the calorie page, each function returning one block as a list
 * of page lines. Every list reaches proseCell, directly from bodyStartLines or through proseRow in
 * the meal diary; proseCell puts the first piece on the line of the cell's opening tag and appends
 * the closing cell tag to the last. So no piece carries markup other than the "<br>" that ends a
 * paragraph, and the last piece of each list never has one. Line ends inside a paragraph show in
 * the browser as plain blanks.
 */
#include "calcpage/PageProse.h"

// The page declares Windows-1252 and keeps to ASCII and the four accented
// vowels à è ì ù, so the prose avoids ò and é.

namespace orvia {

// Seven paragraphs, each but the last ending in "<br>". The figures agree with each other: 1,000
// kcal a day below the need for 7 days makes the 7,000 kcal given for one kilogram of fat. This
// text is shown only on the full page, where the meal diary is the "second part" it mentions.
QStringList introductionProse()
{
    return {
        QStringLiteral("Chi vuole perdere peso deve prima di tutto fare due conti: da una parte"),
        QStringLiteral("l'energia che entra con il cibo, dall'altra quella che il corpo consuma"),
        QStringLiteral("nel corso della giornata. Quando le due quantità si equivalgono il peso"),
        QStringLiteral("resta stabile; quando il cibo porta più energia di quella consumata, il"),
        QStringLiteral("corpo mette da parte la differenza sotto forma di grasso; quando ne porta"),
        QStringLiteral("meno, il corpo attinge alle sue riserve e il peso scende.<br>"),
        QStringLiteral("Questo non vuol dire che basti mangiare poco. Una dieta corretta deve"),
        QStringLiteral("contenere tutti i principi nutritivi di cui l'organismo ha bisogno:"),
        QStringLiteral("proteine, carboidrati, vitamine, sali minerali e fibre, ma anche i grassi"),
        QStringLiteral("e gli zuccheri, che spesso si vorrebbero eliminare del tutto e che invece"),
        QStringLiteral("sono indispensabili, a patto di non esagerare.<br>"),
        QStringLiteral("Il fabbisogno di energia non è uguale per tutti: dipende dal peso, dal"),
        QStringLiteral("sesso, dall'età e dall'attività fisica di ciascuno. Un ragazzo che fa"),
        QStringLiteral("sport ogni giorno consuma molto più di una persona anziana che passa la"),
        QStringLiteral("giornata seduta, e anche le ore di sonno hanno il loro peso nel conto.<br>"),
        QStringLiteral("Qualche numero aiuta a capire. Un chilogrammo di grasso corporeo"),
        QStringLiteral("corrisponde a circa 7.000 kcal: per perderlo bisogna che il corpo consumi"),
        QStringLiteral("7.000 kcal in più di quelle che riceve con il cibo. Mangiando ogni giorno"),
        QStringLiteral("circa 1.000 kcal in meno del proprio fabbisogno, in una settimana il"),
        QStringLiteral("deficit arriva a 7.000 kcal e si perde all'incirca un chilogrammo.<br>"),
        QStringLiteral("Questo è un limite da rispettare, non un traguardo da superare: una"),
        QStringLiteral("riduzione più forte costringe il corpo a consumare anche i muscoli,"),
        QStringLiteral("rallenta il metabolismo e rende facile riprendere i chili perduti non"),
        QStringLiteral("appena si torna a mangiare come prima. Meglio dunque un calo lento e"),
        QStringLiteral("costante, che si mantiene nel tempo, di una perdita rapida che dura"),
        QStringLiteral("poche settimane.<br>"),
        QStringLiteral("Il modulo qui sotto serve proprio a questo: indicando età, altezza,"),
        QStringLiteral("peso, sesso, attività e ore di sonno, calcola il vostro fabbisogno"),
        QStringLiteral("giornaliero di calorie, il peso forma stimato e l'indice di massa"),
        QStringLiteral("corporea, insieme alle quantità di carboidrati, proteine e grassi adatte"),
        QStringLiteral("alla vostra giornata.<br>"),
        QStringLiteral("Con questo dato potrete confrontare le vostre abitudini alimentari con le"),
        QStringLiteral("vostre reali necessità e, nella seconda parte della pagina, sommare le"),
        QStringLiteral("calorie dei pasti di una giornata tipo, per vedere se state mangiando"),
        QStringLiteral("troppo, troppo poco o il giusto. Un controllo ogni tanto basta a"),
        QStringLiteral("correggere le abitudini prima che il peso se ne accorga."),
    };
}

// One paragraph without breaks, set in the 95-high row above the diary form.
QStringList diaryNoteProse()
{
    return {
        QStringLiteral("Le tabelle che seguono sono state compilate con i dati sulla"),
        QStringLiteral("composizione degli alimenti forniti dal ministero competente per"),
        QStringLiteral("l'alimentazione. I risultati sono stime approssimative e valgono solo per"),
        QStringLiteral("persone in buona salute, senza gravi problemi di peso e senza malattie."),
        QStringLiteral("Chi intende seguire una dieta controllata, per dimagrire come per"),
        QStringLiteral("aumentare di peso, deve prima rivolgersi a un medico specialista."),
    };
}

// One paragraph, set in the 19-high row between the breakfast and lunch tables.
QStringList breakfastProse()
{
    return {
        QStringLiteral("La colazione è il pasto più sottovalutato della giornata, eppure è"),
        QStringLiteral("quello che fornisce l'energia per affrontarla: le calorie del mattino"),
        QStringLiteral("vengono quasi certamente bruciate tutte nelle ore che seguono. Conviene"),
        QStringLiteral("quindi che sia abbastanza ricca di calorie e fondata soprattutto sui"),
        QStringLiteral("carboidrati: pane, fette biscottate, cereali, frutta, un po' di miele o di"),
        QStringLiteral("marmellata."),
    };
}

// One paragraph, set in the 19-high row between the lunch and snack tables.
QStringList lunchProse()
{
    return {
        QStringLiteral("Il pranzo deve essere abbastanza leggero da non rendere faticoso il"),
        QStringLiteral("ritorno al lavoro nel pomeriggio. Aiuta a digerire meglio abbinare i"),
        QStringLiteral("cibi con giudizio: carne e formaggio non nello stesso pasto, e la frutta"),
        QStringLiteral("prima del pasto invece che alla fine."),
    };
}

// Set in the 19-high row between the snack and dinner tables. No prose row follows the dinner
// table, so this text also covers the dinner.
QStringList snackProse()
{
    return {
        QStringLiteral("La merenda è una buona abitudine: più pasti piccoli distribuiti nella"),
        QStringLiteral("giornata evitano che il corpo costruisca riserve di grasso, mentre chi"),
        QStringLiteral("digiuna tutto il giorno e mangia solo la sera lo spinge proprio ad"),
        QStringLiteral("accumularle. La cena, infine, è il pasto più tranquillo: è il momento"),
        QStringLiteral("giusto per aumentare la quota di proteine e per evitare i cibi molto"),
        QStringLiteral("calorici, che durante il sonno non vengono bruciati."),
    };
}

} // namespace orvia
