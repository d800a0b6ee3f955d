/*
 * Builds a window's field table from the columns of the reference table, then checks those columns
 * and writes the window's menu dump. The first block opens the company connection when none is
 * held and reads each column's name, type code and defined size into the table. At each step it
 * appends a progress dot to the shared message line. The column check and the dump run only after
 * that block succeeds.
 */
#include "recordform/FieldTableInit.h"

#include "data/AppContext.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "platform/BusyCursor.h"
#include "recordform/ErrorLogger.h"
#include "recordform/MenuDump.h"
#include "recordform/TypeCode.h"

namespace orvia {

namespace {

const QString Label = QStringLiteral("Form_Initialize ");

void appendDot(SharedControls &sfondo)
{
    sfondo.setMessageLine(sfondo.messageLine() + QLatin1Char('.'));
}

void showTableCheck(AppContext &context, const QStringList &missing)
{
    context.sfondo.setMessageLine(
        QStringLiteral("Mancanza di campi necessari al buon funzionamento delle procedure!!!!"));
    platform::ExtendedBoxSpec box;
    box.title = QStringLiteral("Tabella non conforme!!");
    box.text = tableCheckText(FieldTableSource, missing);
    box.captions = {QStringLiteral("OK")};
    box.icon = 32;
    context.sfondo.msgBoxEx(box);
}

} // namespace

std::optional<FieldTable> initialiseFieldTable(AppContext &context, ErrorLogger &logger,
                                               const QString &windowName, const QMenuBar *menuBar)
{
    std::optional<FieldTable> table;
    QStringList columns;
    try {
        platform::BusyCursor busy;
        SharedControls &sfondo = context.sfondo;
        sfondo.setMessageLine(QStringLiteral("Lettura Tabelle in corso "));
        // The connection is kept in the context and opened only when absent, so later windows
        // reuse it.
        if (!context.CnAzienda)
            context.CnAzienda = db::Connection::open(context.PercorsoAziendale);
        appendDot(sfondo);
        appendDot(sfondo);
        auto source = db::Recordset::openTable(context.CnAzienda, FieldTableSource);
        // Made only after the record set opens: a failure before this returns an empty optional,
        // and a failure later returns the rows added so far.
        table.emplace();
        appendDot(sfondo);
        for (int i = 0; i < source->fieldCount(); ++i) {
            db::Field field = source->field(i);
            columns << field.Name();
            appendDot(sfondo);
            table->add({field.Name(), CodiceTipo(qint16(field.Type())), qint32(field.DefinedSize())});
        }
        appendDot(sfondo);
        sfondo.setMessageLine(QString());
    } catch (const std::exception &error) {
        platform::BusyCursor::restore();
        logger.ScriviLogErrore(Label, error);
        // Returning here skips both the column check and the menu dump.
        return table;
    }
    const QStringList missing = missingRequiredColumns(columns);
    if (!missing.isEmpty())
        showTableCheck(context, missing);
    try {
        writeMenuDump(context.services.folder, windowName, menuBar);
    } catch (const std::exception &error) {
        // A dump that cannot be written is only logged; the table read above is still returned.
        logger.ScriviLogErrore(Label, error);
    }
    return table;
}

} // namespace orvia
