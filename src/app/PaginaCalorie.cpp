/*
 * Holds a self-contained HTML page that computes daily calorie needs in the browser, and writes it
 * into the program's Html folder once. righe gives the page as lines. assicura writes those lines
 * only when the file is missing and returns its path either way, so a caller can open the page.
 */
#include "app/PaginaCalorie.h"

#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

namespace orvia::PaginaCalorie {

QStringList righe()
{
    // The page computes 10·weight + 6.25·height − 5·age, adds 5 for a man or −161 for a woman, and
    // multiplies by the activity factor. For example, a man of 30, 180 cm and 80 kg with light
    // activity gives 800 + 1125 − 150 + 5 = 1780, and 1780 × 1.375 = 2447.5, shown as "2447,5".
    // Inputs accept a comma decimal such as "72,5"; a sign, letters or an empty box give the error
    // text instead.
    return QString::fromUtf8(R"(<!DOCTYPE html>
<html lang="it">
<head>
<meta charset="windows-1252">
<title>Calcolo del fabbisogno calorico</title>
<style>
body { font-family: Arial, sans-serif; background: #fdf3e7; margin: 2em; }
fieldset { border: 1px solid #c08040; padding: 1em; max-width: 28em; }
label { display: block; margin: .4em 0; }
#risultato { font-size: 1.4em; font-weight: bold; margin-top: 1em; }
</style>
</head>
<body>
<h1>Calcolo del fabbisogno calorico giornaliero</h1>
<form id="calcolo" onsubmit="calcola(); return false;">
<fieldset>
<label><input type="radio" name="sesso" id="maschio" value="M" checked> Maschio</label>
<label><input type="radio" name="sesso" id="femmina" value="F"> Femmina</label>
<label>Et&agrave; in anni <input type="text" id="eta" size="5"></label>
<label>Altezza in cm. <input type="text" id="altezza" size="5"></label>
<label>Peso in Kg <input type="text" id="peso" size="5"></label>
<label>Attivit&agrave; fisica
<select id="attivita">
<option value="1">Nessuna</option>
<option value="1.375">Leggera</option>
<option value="1.55">Media</option>
<option value="1.725">Pesante</option>
<option value="1.9">Estremamente pesante</option>
</select></label>
<button type="submit" id="calcola">Calcola le tue Kcal</button>
<div id="risultato"></div>
</fieldset>
</form>
<script>
function numero(id) {
  var testo = document.getElementById(id).value.replace(',', '.').trim();
  return /^[0-9]+(\.[0-9]+)?$/.test(testo) ? parseFloat(testo) : NaN;
}
function calcola() {
  var eta = numero('eta'), altezza = numero('altezza'), peso = numero('peso');
  var uscita = document.getElementById('risultato');
  if (isNaN(eta) || isNaN(altezza) || isNaN(peso)) {
    uscita.textContent = 'Inserire et\u00e0, altezza e peso come numeri.';
    return;
  }
  var base = 10 * peso + 6.25 * altezza - 5 * eta;
  base += document.getElementById('maschio').checked ? 5 : -161;
  var kcal = base * parseFloat(document.getElementById('attivita').value);
  uscita.textContent = 'Kcal giornaliere: ' + String(Math.round(kcal * 100) / 100).replace('.', ',');
}
</script>
</body>
</html>)")
        .split(u'\n');
}

QString assicura(const platform::ProgramFolder &folder)
{
    const QString path = folder.path(Percorso);
    // An existing page is left as it stands, even if its content differs from righe().
    if (!folder.exists(Percorso)) {
        // The Html folder is created first so that the page can be written on a first run.
        folder.ensureFolder(platform::ProgramFolder::Html);
        platform::TextFile::writeLines(path, righe());
    }
    return path;
}

} // namespace orvia::PaginaCalorie
