-- Orvia main database, schema version 1.
--
-- Declared types are the Jet-like names the database layer maps to ADO type
-- numbers and sizes: COUNTER, LONG, SHORT, BYTE, SINGLE, DOUBLE, CURRENCY,
-- DATETIME (ISO text), YESNO (0/1), VARCHAR(n), MEMO. An autonumber is written
-- "INTEGER PRIMARY KEY AUTOINCREMENT": only that exact form makes SQLite fill
-- it from the row id, and the layer reports it as an autonumber LONG. A memo
-- is written with Jet's other name for it, LONGTEXT: SQLite would give a
-- column declared MEMO numeric affinity and store the text "00123" as 123.
-- Every text column compares without regard to case, as the program expects.

-- The whole schema is made in one transaction: all of it or nothing.
BEGIN TRANSACTION;

PRAGMA user_version = 1;

-- The food table: one record per food. TIPO is the number of the food's
-- category (CategorieMaster.ID); 999 keeps a food out of the choice lists.
CREATE TABLE Categorie (
    ID LONG NOT NULL PRIMARY KEY,
    TIPO LONG,
    Alimento VARCHAR(255) COLLATE NOCASE,
    ParteEdibile DOUBLE,
    Kcal DOUBLE,
    KJ DOUBLE,
    Acqua_G DOUBLE,
    Prot_tot_G DOUBLE,
    Prot_anim DOUBLE,
    Prot_Veg DOUBLE,
    Glucidi_tot DOUBLE,
    Amido DOUBLE,
    Glucidi_solub DOUBLE,
    Lipidi_tot DOUBLE,
    Saturi_tot DOUBLE,
    Monoins_tot DOUBLE,
    Polins_tot DOUBLE,
    Ac_oleico DOUBLE,
    Ac_linoleico DOUBLE,
    Ac_linolenico DOUBLE,
    altri_Polins DOUBLE,
    alcool DOUBLE,
    Colest DOUBLE,
    Fibre_alim DOUBLE,
    Ferro DOUBLE,
    Ca DOUBLE,
    Na DOUBLE,
    K DOUBLE,
    P DOUBLE,
    Zn DOUBLE,
    Vit_B1 DOUBLE,
    Vi_C DOUBLE,
    Vit_B2 DOUBLE,
    Vit_B3 DOUBLE,
    Vit_B6 DOUBLE,
    Beta_carotene_eq DOUBLE,
    Folico DOUBLE,
    Retinolo_eq DOUBLE,
    Vit_E DOUBLE,
    Vit_D DOUBLE,
    DataInserimento DATETIME
);
CREATE INDEX Categorie_Alimento ON Categorie (Alimento);

-- The food categories, read in the table's own order by the food card.
CREATE TABLE CategorieMaster (
    ID LONG NOT NULL PRIMARY KEY,
    categorie VARCHAR(255) COLLATE NOCASE
);

-- Dish compositions: one ingredient row per food of a dish, with each
-- member's grams and kcal.
CREATE TABLE Piatti (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    DataInserimento DATETIME,
    Piatto VARCHAR(255) COLLATE NOCASE,
    Alimento VARCHAR(255) COLLATE NOCASE,
    KC100gr DOUBLE,
    quantita DOUBLE,
    KcNominale DOUBLE,
    quantita2 DOUBLE,
    KcNominale2 DOUBLE,
    Totale1 DOUBLE,
    Totale2 DOUBLE
);
CREATE INDEX Piatti_Piatto ON Piatti (Piatto);
CREATE INDEX Piatti_Alimento ON Piatti (Alimento);
-- An ingredient row always names its dish: a row without one belongs to no
-- dish, no window shows it, and nothing could delete it.
CREATE TRIGGER IF NOT EXISTS Piatti_PiattoNuovo BEFORE INSERT ON Piatti
WHEN NEW.Piatto IS NULL OR trim(NEW.Piatto) = ''
BEGIN SELECT RAISE(ABORT, 'Manca il nome del piatto'); END;
CREATE TRIGGER IF NOT EXISTS Piatti_PiattoCambiato BEFORE UPDATE OF Piatto ON Piatti
WHEN NEW.Piatto IS NULL OR trim(NEW.Piatto) = ''
BEGIN SELECT RAISE(ABORT, 'Manca il nome del piatto'); END;

-- The dish catalogue: one record per dish, with its menu type, category,
-- favourite flag and generation order.
CREATE TABLE Sostituisci (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Piatto VARCHAR(255) COLLATE NOCASE,
    KCalSelvira DOUBLE,
    KCalTobrin DOUBLE,
    tipo VARCHAR(255) COLLATE NOCASE,
    Categoria VARCHAR(255) COLLATE NOCASE,
    Preferito YESNO DEFAULT 0 CHECK (Preferito IN (0, 1)),
    Ordine LONG,
    sostituisci1100 LONGTEXT COLLATE NOCASE,
    sostituisci1500 LONGTEXT COLLATE NOCASE
);
CREATE INDEX Sostituisci_Piatto ON Sostituisci (Piatto);

-- Groups of alternative dishes: the dish in sostituisci may replace the dish
-- in alimento. dataInserimento is never written; left empty, rows of one pair
-- count as duplicates whatever day they were added.
CREATE TABLE GruppoPiattiSostituiti (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    alimento VARCHAR(255) COLLATE NOCASE,
    sostituisci VARCHAR(255) COLLATE NOCASE,
    dataInserimento DATETIME
);
CREATE INDEX GruppoPiattiSostituiti_alimento ON GruppoPiattiSostituiti (alimento);
CREATE INDEX GruppoPiattiSostituiti_sostituisci ON GruppoPiattiSostituiti (sostituisci);

-- The diet sheet: one row per food of a dish of a meal of a day. The day is
-- the text dd/mm/yyyy; rows of a day are ordered by ID.
CREATE TABLE SchedaPranzo (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    dataInserimento VARCHAR(10) COLLATE NOCASE,
    PranzoCenaSpuntino VARCHAR(255) COLLATE NOCASE,
    Piatto VARCHAR(255) COLLATE NOCASE,
    Alimento VARCHAR(255) COLLATE NOCASE,
    KC100gr DOUBLE,
    quantita DOUBLE,
    KcNominale DOUBLE,
    Totale1 DOUBLE,
    quantita2 DOUBLE,
    KcNominale2 DOUBLE,
    Totale2 DOUBLE
);
CREATE INDEX SchedaPranzo_dataInserimento ON SchedaPranzo (dataInserimento);
CREATE INDEX SchedaPranzo_Piatto ON SchedaPranzo (Piatto);
CREATE INDEX SchedaPranzo_Alimento ON SchedaPranzo (Alimento);

-- The days of the diet sheet, each once, kept by the triggers below as rows
-- come and go, so that the day list reads them in date order from an index
-- instead of grouping and sorting the whole sheet at every opening. Blank days
-- are left out. The day text is taken apart at its slashes so that the order
-- is by date, not by text (01/02/2022 comes before 31/12/2021); d/m/yyyy reads
-- like dd/mm/yyyy. A day written with two characters before each of its first
-- two slashes (dd/mm/yyyy: nearly every day) has its numbers read from their
-- places, which gives the same numbers as taking it apart; any other text is
-- taken apart. Day texts that differ only in case are one day, spelled as
-- the latest row written.
CREATE TABLE GiorniScheda (
    dataInserimento VARCHAR(10) COLLATE NOCASE PRIMARY KEY,
    anno INTEGER,
    mese INTEGER,
    giorno INTEGER
);
-- A day is added by its text alone; its date's parts are written here.
CREATE TRIGGER IF NOT EXISTS GiorniScheda_Parti AFTER INSERT ON GiorniScheda
BEGIN
    UPDATE GiorniScheda SET
        anno = CASE WHEN dataInserimento GLOB '[^/][^/]/[^/][^/]/*' THEN CAST(substr(dataInserimento, 7) AS INTEGER)
                    ELSE CAST(substr(substr(dataInserimento, instr(dataInserimento, '/') + 1),
                                     instr(substr(dataInserimento, instr(dataInserimento, '/') + 1), '/') + 1) AS INTEGER)
               END,
        mese = CASE WHEN dataInserimento GLOB '[^/][^/]/[^/][^/]/*' THEN CAST(substr(dataInserimento, 4) AS INTEGER)
                    ELSE CAST(substr(substr(dataInserimento, instr(dataInserimento, '/') + 1), 1,
                                     instr(substr(dataInserimento, instr(dataInserimento, '/') + 1), '/') - 1) AS INTEGER)
               END,
        giorno = CASE WHEN dataInserimento GLOB '[^/][^/]/[^/][^/]/*' THEN CAST(dataInserimento AS INTEGER)
                      ELSE CAST(substr(dataInserimento, 1, instr(dataInserimento, '/') - 1) AS INTEGER)
                 END
    WHERE rowid = NEW.rowid;
END;
CREATE INDEX GiorniScheda_Data ON GiorniScheda (anno, mese, giorno, dataInserimento);
-- Most rows belong to a day already listed as they spell it: for them the
-- trigger stops at its condition. Its body is one statement that cannot fail
-- (REPLACE respells a day listed in another case), so that an insert never
-- needs the engine's statement journal; and since the engine sets up the
-- trigger's whole program for each inserting statement, the less it holds,
-- the cheaper each insert.
CREATE TRIGGER IF NOT EXISTS SchedaPranzo_GiornoNuovo AFTER INSERT ON SchedaPranzo
WHEN NOT EXISTS (SELECT 1 FROM GiorniScheda WHERE dataInserimento = NEW.dataInserimento
                 AND dataInserimento = NEW.dataInserimento COLLATE BINARY)
    AND trim(NEW.dataInserimento) <> ''
BEGIN
    INSERT OR REPLACE INTO GiorniScheda (dataInserimento) VALUES (NEW.dataInserimento);
END;
CREATE TRIGGER IF NOT EXISTS SchedaPranzo_GiornoCambiato AFTER UPDATE OF dataInserimento ON SchedaPranzo
BEGIN
    INSERT OR IGNORE INTO GiorniScheda (dataInserimento)
        SELECT NEW.dataInserimento WHERE trim(NEW.dataInserimento) <> '';
    DELETE FROM GiorniScheda WHERE dataInserimento = OLD.dataInserimento
        AND NOT EXISTS (SELECT 1 FROM SchedaPranzo WHERE dataInserimento = OLD.dataInserimento);
END;
-- Only the day's last row has anything to do.
CREATE TRIGGER IF NOT EXISTS SchedaPranzo_GiornoTolto AFTER DELETE ON SchedaPranzo
WHEN NOT EXISTS (SELECT 1 FROM SchedaPranzo WHERE dataInserimento = OLD.dataInserimento)
BEGIN
    DELETE FROM GiorniScheda WHERE dataInserimento = OLD.dataInserimento;
END;
-- A row written with the key of another row (REPLACE, INSERT OR REPLACE,
-- UPDATE OR REPLACE) removes that row without the delete triggers, unless the
-- connection has turned recursive triggers on, as other programs seldom do.
-- So, before such a row is written, the day of the row it would replace is
-- set aside here; once it is written, a day set aside that has no row left
-- leaves the table of days. A row not written after all (OR IGNORE, a refused
-- statement) leaves its mark until the next one is: a mark changes no list.
-- (An insert that lets the engine number the row reads as key -1 here.)
CREATE TABLE GiorniDaVerificare (
    dataInserimento VARCHAR(10) COLLATE NOCASE PRIMARY KEY
);
CREATE TRIGGER IF NOT EXISTS SchedaPranzo_ChiaveOccupata BEFORE INSERT ON SchedaPranzo
WHEN EXISTS (SELECT 1 FROM SchedaPranzo WHERE ID = NEW.ID)
BEGIN
    INSERT OR IGNORE INTO GiorniDaVerificare (dataInserimento)
        SELECT dataInserimento FROM SchedaPranzo WHERE ID = NEW.ID;
END;
CREATE TRIGGER IF NOT EXISTS SchedaPranzo_GiorniVerificati AFTER INSERT ON SchedaPranzo
WHEN EXISTS (SELECT 1 FROM GiorniDaVerificare)
BEGIN
    DELETE FROM GiorniScheda WHERE dataInserimento IN (SELECT dataInserimento FROM GiorniDaVerificare)
        AND NOT EXISTS (SELECT 1 FROM SchedaPranzo WHERE SchedaPranzo.dataInserimento = GiorniScheda.dataInserimento);
    DELETE FROM GiorniDaVerificare;
END;
CREATE TRIGGER IF NOT EXISTS SchedaPranzo_ChiaveCambiata BEFORE UPDATE OF ID ON SchedaPranzo
WHEN NEW.ID IS NOT OLD.ID AND EXISTS (SELECT 1 FROM SchedaPranzo WHERE ID = NEW.ID)
BEGIN
    INSERT OR IGNORE INTO GiorniDaVerificare (dataInserimento)
        SELECT dataInserimento FROM SchedaPranzo WHERE ID = NEW.ID;
END;
CREATE TRIGGER IF NOT EXISTS SchedaPranzo_GiorniVerificatiCambio AFTER UPDATE OF ID ON SchedaPranzo
WHEN EXISTS (SELECT 1 FROM GiorniDaVerificare)
BEGIN
    DELETE FROM GiorniScheda WHERE dataInserimento IN (SELECT dataInserimento FROM GiorniDaVerificare)
        AND NOT EXISTS (SELECT 1 FROM SchedaPranzo WHERE SchedaPranzo.dataInserimento = GiorniScheda.dataInserimento);
    DELETE FROM GiorniDaVerificare;
END;

-- The days of the diet sheet, the newest date first.
CREATE VIEW MydataDB AS
SELECT dataInserimento AS datainserimento
FROM GiorniScheda
ORDER BY anno DESC, mese DESC, giorno DESC, dataInserimento DESC;

-- The menu calendar: one row per date, kept so by the generator, which
-- deletes the days of its range before adding them. The program writes no key
-- of its own; the trailing autonumber gives the rows the key through which
-- the database layer adds, changes and deletes them.
CREATE TABLE Menu (
    DataMenu DATETIME,
    Colazione VARCHAR(255) COLLATE NOCASE,
    Spuntino1 VARCHAR(255) COLLATE NOCASE,
    Spuntino2 VARCHAR(255) COLLATE NOCASE,
    Spuntino3 VARCHAR(255) COLLATE NOCASE,
    Pranzo VARCHAR(255) COLLATE NOCASE,
    pane1 VARCHAR(255) COLLATE NOCASE,
    Contorno1 VARCHAR(255) COLLATE NOCASE,
    Cena VARCHAR(255) COLLATE NOCASE,
    Contorno2 VARCHAR(255) COLLATE NOCASE,
    pane2 VARCHAR(255) COLLATE NOCASE,
    dataInserimento DATETIME,
    ID INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX Menu_DataMenu ON Menu (DataMenu);

-- The body-weight diary: one row per weighing of a member, linked to the
-- member by name.
CREATE TABLE Pesi (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nome VARCHAR(255) COLLATE NOCASE,
    Giorno DATETIME,
    Peso DOUBLE,
    Mese YESNO DEFAULT 0 CHECK (Mese IN (0, 1)),
    settimana YESNO DEFAULT 0 CHECK (settimana IN (0, 1))
);
CREATE INDEX Pesi_Nome_Giorno ON Pesi (Nome, Giorno);

-- The field definitions the food card fits its boxes to: the three columns
-- the card requires, then the food table's columns with the same types, so
-- that every box of the card finds its length limit and type here.
CREATE TABLE Amministratori (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    DataInserimento DATETIME,
    predefinito YESNO DEFAULT 0 CHECK (predefinito IN (0, 1)),
    TIPO LONG,
    Alimento VARCHAR(255) COLLATE NOCASE,
    ParteEdibile DOUBLE,
    Kcal DOUBLE,
    KJ DOUBLE,
    Acqua_G DOUBLE,
    Prot_tot_G DOUBLE,
    Prot_anim DOUBLE,
    Prot_Veg DOUBLE,
    Glucidi_tot DOUBLE,
    Amido DOUBLE,
    Glucidi_solub DOUBLE,
    Lipidi_tot DOUBLE,
    Saturi_tot DOUBLE,
    Monoins_tot DOUBLE,
    Polins_tot DOUBLE,
    Ac_oleico DOUBLE,
    Ac_linoleico DOUBLE,
    Ac_linolenico DOUBLE,
    altri_Polins DOUBLE,
    alcool DOUBLE,
    Colest DOUBLE,
    Fibre_alim DOUBLE,
    Ferro DOUBLE,
    Ca DOUBLE,
    Na DOUBLE,
    K DOUBLE,
    P DOUBLE,
    Zn DOUBLE,
    Vit_B1 DOUBLE,
    Vi_C DOUBLE,
    Vit_B2 DOUBLE,
    Vit_B3 DOUBLE,
    Vit_B6 DOUBLE,
    Beta_carotene_eq DOUBLE,
    Folico DOUBLE,
    Retinolo_eq DOUBLE,
    Vit_E DOUBLE,
    Vit_D DOUBLE
);

-- The developer tables of the dish data tools are not part of a main
-- database: the tools create them when they need them.

COMMIT;
