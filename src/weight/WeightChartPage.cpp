/*
 * Builds the weight chart page as a list of HTML lines. A head script picks the chart type from
 * the page's Mytipo query. A title shows the start weight and the weight lost. A table follows:
 * its rows list the weighings, and its first row also holds a cell with the Chart.js canvas, the
 * chart-type links and the chart script. weightChartPageName gives the file name that the links
 * point back to, and weightChartPageLines joins the parts in that order. Each value is escaped for
 * the place it lands in: HTML text, a script string or a URL.
 */
#include "weight/WeightChartPage.h"

#include "platform/Formats.h"

#include <QUrl>

namespace orvia {

namespace {

// Text content and attribute values of the page.
QString htmlText(const QString &text)
{
    // toHtmlEscaped turns &, <, > and double quotes into entities, so a name such as "A<B" cannot
    // open a tag or close a double-quoted attribute.
    return text.toHtmlEscaped();
}

// A text inside a single-quoted script string: quotes, backslashes, line
// breaks and the characters that could close the script element become
// \uXXXX escapes.
QString scriptText(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool unsafe = u < 0x20 || u == '\\' || u == '\'' || u == '"' || u == '<' || u == '>'
                            || u == '&' || u == 0x2028 || u == 0x2029;
        if (unsafe)
            escaped += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

// The page's own file as a link target: every character but letters,
// digits and "-._~" percent-encoded, which is also safe inside an attribute.
QString linkTarget(const QString &pageName)
{
    // The .HTML suffix is added before encoding, so the page name "A B" becomes "A%20B.HTML". The
    // result is pure ASCII, hence fromLatin1.
    return QString::fromLatin1(QUrl::toPercentEncoding(pageName + QStringLiteral(".HTML")));
}

QString dayText(const ChartWeighing &weighing)
{
    return platform::Formats::date(weighing.day);
}

QString weightText(const ChartWeighing &weighing)
{
    // A weighing without a weight shows as an empty table cell.
    return weighing.weight ? platform::Formats::number(*weighing.weight) : QString();
}

// Chart.js reads "76,5" as no number: the chart's values take a decimal point.
QString chartValue(const ChartWeighing &weighing)
{
    // A missing weight becomes the script literal null, so that point carries no value. Otherwise
    // "76,5" leaves as '76.5', quoted like the labels.
    if (!weighing.weight)
        return QStringLiteral("null");
    return QLatin1Char('\'') + platform::Formats::number(*weighing.weight).replace(QLatin1Char(','), QLatin1Char('.'))
           + QLatin1Char('\'');
}

void appendHead(QStringList &lines)
{
    // The doctype and namespace declare the page as XHTML Transitional, and the meta tag declares
    // UTF-8 text.
    lines << QStringLiteral(
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">  ")
          << QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">  ")
          << QStringLiteral(" <!--  ")
          << QStringLiteral("  https://www.chartjs.org/docs/latest/  ")
          << QStringLiteral("  https://www.w3.org/TR/xhtml1/  ")
          << QStringLiteral("  -->  ")
          << QStringLiteral("<head>  ")
          << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />  ")
          << QStringLiteral("<title>Orvia - PESO</title>  ");
    lines << QStringLiteral("<style type=\"text/css\">  ")
          << QStringLiteral("table tr td {  ")
          << QStringLiteral(" font-weight: bold;  ")
          << QStringLiteral("}  ")
          << QStringLiteral("table tr td {  ")
          << QStringLiteral(" font-size: 18px;  ")
          << QStringLiteral("}  ")
          << QStringLiteral(" .button1 {background-color: #CCC;} /* Green */ ")
          << QStringLiteral(".button2 {background-color: #CCC;} /* Blue */ ")
          << QStringLiteral("    canvas { ")
          << QStringLiteral("      border: 2px solid black; ")
          << QStringLiteral("    } ")
          << QStringLiteral("  </style> ");
    // The chart type comes from the page's own query; the links give 0 to 5
    // and no query means a line chart.
    lines << QStringLiteral("  <script> ")
          << QStringLiteral("var tipo = ['pie', 'bar', 'radar', 'polarArea', 'line', 'doughnut'];  ")
          << QStringLiteral("var numero = new URLSearchParams(window.location.search).get('Mytipo');  ")
          << QStringLiteral("if (numero === null) {  ")
          << QStringLiteral("    numero = 4;  ")
          << QStringLiteral("}  ")
          << QStringLiteral("  </script> ");
    // The body is left open here; the table and the closing lines come from the later steps.
    lines << QStringLiteral("</head>  ") << QStringLiteral("<body>  ");
}

void appendTitleAndTableHead(QStringList &lines, const WeightChartContent &content)
{
    // The name, start and max are escaped as HTML text. lost is a number written by
    // Formats::number and inserted as it is.
    lines << QStringLiteral("<h1 align=\"center\" >Diario Andamento Peso di ") + htmlText(content.name)
                 + QStringLiteral(" </h1>  ")
          << QStringLiteral("<h3 align=\"center\" >data di Inizio ") + htmlText(content.start)
                 + QStringLiteral(" - Peso ") + htmlText(content.max)
                 + QStringLiteral("<br> <font color=\"#0033FF\"; style=\"background-color:#FC0\">Hai perso ")
                 + platform::Formats::number(content.lost) + QStringLiteral("</font> </h3>  ")
          << QStringLiteral("<table align=\"center\" width=\"50%\" border=\"1\">  ")
          << QStringLiteral("<!--        TITOLO    -------->  ")
          << QStringLiteral(" <tr>  ")
          << QStringLiteral("  <td  width=\"15%\" align=\"center\"  bgcolor=\"#CC9900\"> Giorno</td>   ")
          << QStringLiteral("  <td width=\"10%\" align=\"center\"  bgcolor=\"#CC9900\">Peso</td>   ")
          << QStringLiteral("<td width=\"75%\" align=\"center\"  bgcolor=\"#CC9900\">Grafico</td>    ")
          << QStringLiteral(" </tr>  ")
          << QStringLiteral(" <!--      fine  TITOLO    -------->  ");
}

void appendChartScript(QStringList &lines, const WeightChartContent &content)
{
    // The labels are the first five characters of each formatted day, each in single quotes and
    // kept in the order of content.weighings, so the chart runs in the list's order while the
    // table rows run in reverse.
    QStringList labels;
    QStringList values;
    for (const ChartWeighing &weighing : content.weighings) {
        labels << QLatin1Char('\'') + dayText(weighing).left(5) + QLatin1Char('\'');
        values << chartValue(weighing);
    }
    // The script uses the tipo and numero variables set by the head script, which comes earlier in
    // the page. The name goes inside a single-quoted script string, so it goes through scriptText
    // rather than htmlText.
    lines << QStringLiteral("<script>  ")
          << QStringLiteral("var ctx = document.getElementById('myChart').getContext('2d');  ")
          << QStringLiteral("var myChart = new Chart(ctx, {  ")
          << QStringLiteral("    type: tipo[numero],  ")
          << QStringLiteral("    data: {  ")
          << QStringLiteral("        labels: [") + labels.join(QLatin1Char(',')) + QStringLiteral("],  ")
          << QStringLiteral("        datasets: [{  ")
          << QStringLiteral("            label: '  Orvia di ") + scriptText(content.name) + QStringLiteral("  ',  ")
          << QStringLiteral("            data: [") + values.join(QLatin1Char(',')) + QStringLiteral("],  ")
          << QStringLiteral("            backgroundColor: ['#0d47a1', '#1565c0', '#1976d2', '#1e88e5', '#90caf9'],  ")
          << QStringLiteral("            borderColor: '#000',  ")
          << QStringLiteral("            borderWidth: 3  ")
          << QStringLiteral("        }]  ")
          << QStringLiteral("    },  ")
          << QStringLiteral("    options: {  ")
          << QStringLiteral("        responsive: true,  ")
          << QStringLiteral("        parsing: { xAxisKey: 'id', yAxisKey: 'nested.value' },  ")
          << QStringLiteral("        layout: { padding: { top: 50, bottom: 0 } },  ")
          << QStringLiteral("        scales: { y: { beginAtZero: true } }  ")
          << QStringLiteral("    }  ")
          << QStringLiteral("});  ")
          << QStringLiteral("</script>  ");
}

void appendChartCell(QStringList &lines, const WeightChartContent &content, const QString &pageName)
{
    // This prefix opens the href quote; each chart-type link then appends its own Mytipo query and
    // the closing quote.
    const QString link = QStringLiteral("           <a href=\"") + linkTarget(pageName);
    // The rowspan equals the number of weighings, so this one cell, written in the first row,
    // spans every row of the table. chart.js is loaded by a relative path, so it is looked up next
    // to the page's file.
    lines << QStringLiteral(" <td width=\"75%\" rowspan=\"") + QString::number(content.weighings.size())
                 + QStringLiteral("\" align=\"center\"   > ")
          << QStringLiteral("<!--  ")
          << QStringLiteral("  Se il file chart.js non si carica, la libreria si trova anche su  ")
          << QStringLiteral("  https://cdn.jsdelivr.net/npm/chart.js@3.9.1/dist/chart.min.js  ")
          << QStringLiteral("-->  ")
          << QStringLiteral("      <script src=\"chart.js\"></script>      ")
          << QStringLiteral("<table width=\"100%\" align=\"center\" >  ")
          << QStringLiteral("<tr >  ")
          << QStringLiteral("<td>    ")
          << QStringLiteral("        <div>  ")
          << QStringLiteral("          <canvas id=\"myChart\" height=\"400\" width=\"600\"></canvas>  ")
          << QStringLiteral("          <center> ")
          << QStringLiteral("          <hr /> ")
          << link + QStringLiteral("?Mytipo=0\" class=\"button button1\" ><font color=\"#0033FF\">&nbsp;&nbsp;Pie</font>&nbsp;&nbsp;</a>&nbsp;&nbsp; ")
          << link + QStringLiteral("?Mytipo=1\"class=\"button button2\"><font color=\"#0033FF\">&nbsp;&nbsp;Bar</font>&nbsp;&nbsp;</a>&nbsp;&nbsp; ")
          << link + QStringLiteral("?Mytipo=2\" class=\"button button1\"><font color=\"#0033FF\">&nbsp;&nbsp;Radar</font>&nbsp;&nbsp;</a>&nbsp;&nbsp; ")
          << link + QStringLiteral("?Mytipo=3\"class=\"button button2\"><font color=\"#0033FF\">&nbsp;&nbsp;PolarArea</font>&nbsp;&nbsp;</a>&nbsp;&nbsp; ")
          << link + QStringLiteral("?Mytipo=4\" class=\"button button1\"><font color=\"#0033FF\">&nbsp;&nbsp;Line</font>&nbsp;&nbsp;</a> &nbsp;&nbsp; ")
          << link + QStringLiteral("?Mytipo=5\"class=\"button button2\"><font color=\"#0033FF\">&nbsp;&nbsp;Doughnut</font>&nbsp;&nbsp;</a>&nbsp;&nbsp; ")
          << QStringLiteral("           <hr /> ")
          << QStringLiteral("       ")
          << QStringLiteral("          </center>  ");
    // The script comes after the canvas in the same cell, because getElementById('myChart') runs
    // as soon as the script is parsed and needs the canvas already in the page.
    appendChartScript(lines, content);
    lines << QStringLiteral("        </div>  ")
          << QStringLiteral("<!-- ________________________________________________ -->  ")
          << QStringLiteral("</td>  ")
          << QStringLiteral("</tr>  ")
          << QStringLiteral("</table>  ")
          << QStringLiteral(" </td>  ");
}

void appendRows(QStringList &lines, const WeightChartContent &content, const QString &pageName)
{
    int n = 0;
    // Walks the weighings from last to first and numbers the rows from 1; these numbers keep the
    // DataN and PesoN ids distinct.
    for (auto it = content.weighings.crbegin(); it != content.weighings.crend(); ++it) {
        ++n;
        const QString number = QString::number(n);
        const QString day = htmlText(dayText(*it));
        const QString weight = htmlText(weightText(*it));
        // Odd rows are plain and even rows get the coloured background, so row 1 is plain, row 2
        // coloured and row 3 plain.
        if (n % 2 == 1) {
            lines << QStringLiteral("<tr>  ")
                  << QStringLiteral("  <td  width=\"10%\"align=\"center\" id=\"Data") + number + QStringLiteral("\" >")
                         + day + QStringLiteral("</td>   ")
                  << QStringLiteral("  <td width=\"10%\" align=\"center\" id=\"Peso") + number + QStringLiteral("\" >")
                         + weight + QStringLiteral("</td>   ");
            // Only the first row carries the chart cell. With no weighings no row is written, so
            // neither the canvas nor the chart script appears.
            if (n == 1)
                appendChartCell(lines, content, pageName);
            lines << QStringLiteral(" </tr>  ");
        } else {
            lines << QStringLiteral("  <!-- linea colorata -->  ")
                  << QStringLiteral(" <tr>  ")
                  << QStringLiteral("  <td  width=\"10%\"align=\"center\" bgcolor=\"#C4DFDF\"  id=\"Data") + number
                         + QStringLiteral("\">") + day + QStringLiteral("</td>   ")
                  << QStringLiteral("  <td width=\"10%\" align=\"center\"bgcolor=\"#C4DFDF\"  id=\"Peso") + number
                         + QStringLiteral("\" >") + weight + QStringLiteral("</td>   ")
                  << QStringLiteral(" </tr>  ");
        }
    }
}

} // namespace

QString weightChartPageName(const QString &name, const QDate &today)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    QString safe = name;
    for (QChar &c : safe) {
        // Control characters, DEL and the characters a Windows file name refuses each become an
        // underscore, so "A/B" becomes "A_B".
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c))
            c = QLatin1Char('_');
    }
    // Year, month and day are appended without zero padding, so month 3 and day 7 append "37"
    // after the year.
    return safe + QString::number(today.year()) + QString::number(today.month()) + QString::number(today.day());
}

QStringList weightChartPageLines(const WeightChartContent &content, const QString &pageName)
{
    QStringList lines;
    appendHead(lines);
    appendTitleAndTableHead(lines, content);
    appendRows(lines, content, pageName);
    // The footer stamps content.today through the same date format as the rows, then closes the
    // table, body and page.
    lines << QStringLiteral("</table>  ")
          << QStringLiteral("<br>  ")
          << QStringLiteral("<br><br><br><br><center> ")
          << QStringLiteral("Elaborazione del ") + platform::Formats::date(content.today) + QStringLiteral("</center>  ")
          << QStringLiteral("</body>  ")
          << QStringLiteral("</html>  ");
    return lines;
}

} // namespace orvia
