/*
 * Builds one list in memory that ties each tool's base name to its caption number, menu, action,
 * device need and window factory, and looks rows up in it by base name. The list is built on the
 * first request and then shared: the lookup goes through the same accessor that other code uses,
 * so a row changed through the returned reference is what later lookups find. Nothing here opens a
 * window; the rows hold only the addresses of the factories, and a window comes into being when a
 * caller runs a row's factory.
 */
#include "app/ui/tool_table.h"

#include "app/ui/setup_dlg.h"
#include "ciphers/ui/adfgx_dlg.h"
#include "ciphers/ui/affine_dlg.h"
#include "ciphers/ui/caesar_dlg.h"
#include "ciphers/ui/chao_dlg.h"
#include "ciphers/ui/enigma_dlg.h"
#include "ciphers/ui/kenny_dlg.h"
#include "ciphers/ui/noise_dlg.h"
#include "ciphers/ui/one_time_pad_dlg.h"
#include "ciphers/ui/playfair_dlg.h"
#include "ciphers/ui/rail_fence_dlg.h"
#include "ciphers/ui/rons_code_dlg.h"
#include "ciphers/ui/solitaire_dlg.h"
#include "ciphers/ui/vigenere_dlg.h"
#include "codes/ui/brainfuck_dlg.h"
#include "codes/ui/chronogram_dlg.h"
#include "codes/ui/data_matrix_dlg.h"
#include "codes/ui/keypad_dlg.h"
#include "codes/ui/letter_value_dlg.h"
#include "codes/ui/morse_dlg.h"
#include "codes/ui/number_base_dlg.h"
#include "codes/ui/pi_dlg.h"
#include "codes/ui/prime_dlg.h"
#include "codes/ui/roman_dlg.h"
#include "codes/ui/sudoku_dlg.h"
#include "codes/ui/turing_dlg.h"
#include "codes/ui/two_pane_code_tools.h"
#include "codes/ui/word_grid_dlg.h"
#include "field/ui/locator_dlg.h"
#include "field/ui/logger_dlg.h"
#include "field/ui/sms_dlg.h"
#include "field/ui/telefon_list_dlg.h"
#include "geo/ui/coord_converter_dlg.h"
#include "geo/ui/cross_bearing_dlg.h"
#include "geo/ui/map_calibration_dlg.h"
#include "geo/ui/projection_dlg.h"
#include "science/ui/astro_planet_dlg.h"
#include "science/ui/calculator_dlg.h"
#include "science/ui/easter_dlg.h"
#include "science/ui/sunset_dlg.h"
#include "science/ui/table_viewer_dlg.h"
#include "science/ui/throw_dlg.h"
#include "science/ui/units_dlg.h"
#include "science/ui/windchill_dlg.h"
#include "script/ui/script_dlg.h"

namespace zelkor {
namespace {

using P = TToolPopup;

// The values fill the fields of TToolRow by position, so a field inserted or moved there shifts
// the meaning of the values here. SETUP, for example, becomes base "SETUP", text 102, popup
// Settings, action Window, need Nothing and factory MakeSetupDlg. The vector keeps the order
// written here, so moving a row moves its button. Only LOCATOR and SMS ask for a device service.
// HELP and CLOSE end in {}, an empty std::function; calling one throws std::bad_function_call, so
// a caller has to test the action or the factory first.
std::vector<TToolRow> MakeTable() {
  // The window class each row opens once its tool is built, in the comment.
  return {
      {L"LOGGEN", 82, P::Main, TToolAction::Window, TToolNeed::Nothing, &MakeLoggerDlg},  // TGC_Logger
      {L"SCRIPT", 81, P::Category1, TToolAction::Window, TToolNeed::Nothing, &MakeScriptDlg},     // TGC_script
      {L"CALCULATOR", 446, P::Category1, TToolAction::Window, TToolNeed::Nothing, &MakeCalculatorDlg},  // TGC_Calculator
      {L"PROJECTION", 72, P::Category1, TToolAction::Window, TToolNeed::Nothing, &MakeProjectionDlg},   // TGC_projection
      {L"KREUZ", 137, P::Category1, TToolAction::Window, TToolNeed::Nothing, &MakeKreuzpeilungDlg},       // TGC_Kreuzpeilung
      {L"KOORD", 119, P::Category1, TToolAction::Window, TToolNeed::Nothing, &MakeKoordDlg},       // TGC_Koord
      {L"LOCATOR", 183, P::Category1, TToolAction::Window, TToolNeed::Gps, &MakeLocatorDlg},  // TGC_Locator
      {L"BASIS", 334, P::Category1, TToolAction::Window, TToolNeed::Nothing, &MakeBasisDlg},       // TGC_basis
      {L"EINHEITEN", 390, P::Category1, TToolAction::Window, TToolNeed::Nothing, &MakeEinheitenDlg},   // TGC_Einheiten
      {L"WURF", 563, P::Category1, TToolAction::Window, TToolNeed::Nothing, &MakeWurfDlg},        // TGC_Wurf
      {L"ROT13", 17, P::Category2, TToolAction::Window, TToolNeed::Nothing, &MakeCaesarDlg},        // TGC_rot13
      {L"ALPHA", 438, P::Category2, TToolAction::Window, TToolNeed::Nothing, &MakeAlphaDlg},       // TGC_Alpha
      {L"AFFINE", 416, P::Category2, TToolAction::Window, TToolNeed::Nothing, &MakeAffineDlg},      // TGC_Affine
      {L"Latten", 221, P::Category2, TToolAction::Window, TToolNeed::Nothing, &MakeLattenDlg},  // TGC_Latten
      {L"NUM2ASC", 548, P::Category2, TToolAction::Window, TToolNeed::Nothing, &MakeNum2AscDlg},     // TGC_Num2Asc
      {L"SCHIFFEVERSENKEN", 552, P::Category2, TToolAction::Window, TToolNeed::Nothing, &MakeSchiffeVersenkenDlg},  // TGC_SchiffeVersenken
      {L"VIGENERE", 63, P::Category2, TToolAction::Window, TToolNeed::Nothing, &MakeVigenereDlg},     // TGC_vigenere
      {L"CHAO", 583, P::Category2, TToolAction::Window, TToolNeed::Nothing, &MakeChaoDlg},        // TGC_Chao
      {L"SOLITAIRE", 301, P::Category2, TToolAction::Window, TToolNeed::Nothing, &MakeSolitaireDlg},  // TGC_solitaire
      {L"ADFGX", 230, P::Category2, TToolAction::Window, TToolNeed::Nothing, &MakeADFGXDlg},  // TGC_ADFGX
      {L"PLAYFAIR", 477, P::Category2, TToolAction::Window, TToolNeed::Nothing, &MakePlayfairDlg},    // TGC_playfair
      {L"ONETIMEPAD", 164, P::Category2, TToolAction::Window, TToolNeed::Nothing, &MakeOneTimePadDlg},  // TGC_OneTimePad
      {L"RONSCODE", 344, P::Category2, TToolAction::Window, TToolNeed::Nothing, &MakeRonsCodeDlg},    // TGC_RonsCode
      {L"BRAINFUCK", 444, P::Category2, TToolAction::Window, TToolNeed::Nothing, &MakeBrainFuckDlg},  // TGC_BrainFuck
      {L"RAUSCHEN", 381, P::Category2, TToolAction::Window, TToolNeed::Nothing, &MakeRauschenDlg},    // TGC_Rauschen
      {L"ENIGMA", 22, P::Category2, TToolAction::Window, TToolNeed::Nothing, &MakeEnigmaDlg},  // TGC_enigma
      {L"TURING", 239, P::Category2, TToolAction::Window, TToolNeed::Nothing, &MakeTuringDlg},  // TGC_Turing
      {L"KENNY", 467, P::Category2, TToolAction::Window, TToolNeed::Nothing, &MakeAbalonDlg},       // TGC_Abalon
      {L"BASEXX", 575, P::Category2, TToolAction::Window, TToolNeed::Nothing, &MakeBaseXXDlg},      // TGC_BaseXX
      {L"MORSE", 39, P::Category2, TToolAction::Window, TToolNeed::Nothing, &MakeMorseDlg},        // TGC_morse
      {L"TASTEN", 496, P::Category2, TToolAction::Window, TToolNeed::Nothing, &MakeTastenDlg},      // TGC_Tasten
      {L"ROMAN", 162, P::Category2, TToolAction::Window, TToolNeed::Nothing, &MakeRomanDlg},       // TGC_Roman
      {L"CHRONO", 479, P::Category2, TToolAction::Window, TToolNeed::Nothing, &MakeChronogrammDlg},      // TGC_Chronogramm
      {L"DATAMATRIX", 434, P::Category2, TToolAction::Window, TToolNeed::Nothing, &MakeDatamatrixDlg},  // TGC_Datamatrix
      {L"TABELLE", 146, P::Category3, TToolAction::Window, TToolNeed::Nothing, &MakeTabelleDlg},     // TGC_Tabelle
      {L"PI", 368, P::Category3, TToolAction::Window, TToolNeed::Nothing, &MakePiDlg},          // TGC_PI
      {L"Primzahl", 421, P::Category3, TToolAction::Window, TToolNeed::Nothing, &MakePrimzahlDlg},    // TGC_Primzahl
      {L"OSTERN", 349, P::Category3, TToolAction::Window, TToolNeed::Nothing, &MakeOsternDlg},      // TGC_Ostern
      {L"SUNSET", 399, P::Category3, TToolAction::Window, TToolNeed::Nothing, &MakeSunsetDlg},      // TGC_Sunset
      {L"SODOKU", 326, P::Category3, TToolAction::Window, TToolNeed::Nothing, &MakeSodokuSolverDlg},  // TGC_SodokuSolver
      {L"WINDCHILL", 291, P::Category3, TToolAction::Window, TToolNeed::Nothing, &MakeWindchillDlg},   // TGC_Windchill
      {L"OZICAL", 223, P::Category3, TToolAction::Window, TToolNeed::Nothing, &MakeOziCalDlg},      // TGC_OziCal
      {L"TELEFON", 148, P::Category4, TToolAction::Window, TToolNeed::Nothing, &MakeTelefonlistDlg},  // TGC_Telefonlist
      {L"SMS", 208, P::Category4, TToolAction::Window, TToolNeed::TextMessages, &MakeSmsDlg},  // TGC_SMS
      {L"PLANET", 304, P::Category5, TToolAction::Window, TToolNeed::Nothing, &MakeAstroPlanetDlg},  // TAstro_Planet
      {L"SETUP", 102, P::Settings, TToolAction::Window, TToolNeed::Nothing, &MakeSetupDlg},  // TGC_Setup
      {L"HELP", 343, P::None, TToolAction::Help, TToolNeed::Nothing, {}},
      {L"CLOSE", 4, P::None, TToolAction::Close, TToolNeed::Nothing, {}},
  };
}

}  // namespace

// Hands out the vector itself, not a copy: an edit made through the reference lasts until the
// program ends. Adding or removing rows can move the others in memory, so a pointer obtained
// earlier from FindToolRow must be fetched again afterwards.
std::vector<TToolRow>& ToolTable() {
  // A local static is initialised on the first call, even one made while other globals are still
  // being set up, and exactly once if several threads arrive together. Later calls skip MakeTable,
  // so they do not bring back the starting rows after a change.
  static std::vector<TToolRow> table = MakeTable();
  return table;
}

// Walks the rows from the front and stops at the first match. The result points into the shared
// vector and is not owned by the caller: it must not be deleted, and it stays valid only while the
// vector keeps its rows in place.
const TToolRow* FindToolRow(const std::wstring& base) {
  for (const TToolRow& row : ToolTable()) {
    // The comparison is exact, letter case included: "PI" finds the row with caption 368, while
    // "LATTEN" finds nothing because that row is spelled "Latten". If a base name were entered
    // twice, the later row would not be found. The loop variable has to be a reference; the
    // address of a copy would dangle after the return.
    if (row.base == base) return &row;
  }
  // An unknown name ends here, and so does an empty one with the rows as built; callers must test
  // for null before reading the row.
  return nullptr;
}

}  // namespace zelkor
