/*
 * Builds and shows a field's edit menu and carries out its commands. ShowEditMenu sends the chosen
 * id to the field as WM_COMMAND, and the field's window procedure hands it to RunEditCommand. The
 * calculator commands also depend on CalcTarget, a shared window pointer set while the menu is
 * built and cleared after the calculation or when another choice is made. The functions that move
 * the focus between fields share only the control list of the owner.
 */
#include "framework/ui/edit_menu.h"

#include <typeinfo>

#include "framework/lingua.h"
#include "framework/ui/edit.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window.h"

namespace zelkor {
namespace {

EditMenuTracker g_tracker;

std::wstring Caption(int index) {
  const std::u16string& c = EditMenuCaptions.at(index);
  return std::wstring(c.begin(), c.end());
}

// Only the letters a to z change: every other character, in or outside the
// 8-bit code page, stays exactly as it is.
void ChangeCase(TMiniAppControl& c, wchar_t from, wchar_t to) {
  std::wstring text = c.GetText();
  for (wchar_t& ch : text) {
    // The distance from the first letter is kept: "c" is 2 after "a" and becomes "C", 2 after "A".
    // The whole field is converted, whatever is selected.
    if (ch >= from && ch <= static_cast<wchar_t>(from + 25)) ch = static_cast<wchar_t>(ch - from + to);
  }
  c.SetText(text);
}

// Keeps any selected text and leaves the new text selected: "XY" at 2 in "abcd" gives "abXYcd"
// with 2 to 4 selected. A start outside the text is moved to its nearer end.
void InsertAt(TMiniAppControl& c, int start, const std::wstring& t) {
  std::wstring text = c.GetText();
  size_t at = start < 0 ? 0 : static_cast<size_t>(start);
  if (at > text.size()) at = text.size();
  c.SetText(text.substr(0, at) + t + text.substr(at));
  SendMessageW(c.Handle, EM_SETSEL, at, at + t.size());
  SendMessageW(c.Handle, EM_SCROLLCARET, 0, 0);
}

// Climbs from the field through its parents to the nearest window; null when the top of the chain
// is not one.
TMiniAppWindow* WindowOf(TMiniAppControl& field) {
  TMiniAppControl* w = &field;
  while (!dynamic_cast<TMiniAppWindow*>(w) && w->Parent) w = w->Parent;
  return dynamic_cast<TMiniAppWindow*>(w);
}

// The hook gets the selected text even when its result will replace the whole field. The owner can
// be null when the command did not come from the menu.
void RunCalculator(TMiniAppControl& c, bool whole) {
  if (!CalcHook) return;
  TMiniAppWindow* owner = CalcTarget;
  std::string result = CalcHook(owner, AnsiFromWide(c.GetSelText()));
  // Cleared only after the hook returns: while the calculator runs, menus built for other fields
  // leave its commands out.
  CalcTarget = nullptr;
  if (whole) {
    c.SetText(WideFromAnsi(result));
  } else {
    c.ReplaceSelection(WideFromAnsi(result));
  }
}

void MoveFocus(TMiniAppControl& owner, TMiniAppControl* current, int step) {
  const int n = owner.ControlCount();
  int idx = -1;
  for (int i = n - 1; i >= 0; --i) {
    if (owner.ControlAt(i) == current) {
      idx = i;
      break;
    }
  }
  // A control that is not a direct child of owner has no place in the order, so the focus stays.
  if (idx < 0) return;
  int i = idx;
  do {
    // Adding n keeps the index from going negative: from 0 with step -1 and 3 controls it becomes
    // 2. The walk ends back at the starting control, so a lone edit field gets the focus again.
    i = (i + step + n) % n;
    TMiniAppControl* c = owner.ControlAt(i);
    // Exactly the edit fields: controls made on them (combo boxes...) are
    // not visited.
    if (typeid(*c) == typeid(TMiniAppEdit)) {
      c->SetFocus();
      return;
    }
  } while (i != idx);
}

}  // namespace

// Cuts blanks and control characters, line breaks included, from both ends but not from the
// middle. A clipboard of blanks alone gives an empty text.
std::wstring GetPasteText(TMiniAppControl& c) {
  std::wstring t = GetClipboardText(c.Handle);
  size_t b = 0, e = t.size();
  while (b < e && t[b] <= L' ') ++b;
  while (e > b && t[e - 1] <= L' ') --e;
  return t.substr(b, e - b);
}

// A multi-line field shows a line break only as CR LF; texts from other
// programs often end their lines in a bare LF.
static std::wstring LineBreaksFor(const TMiniAppControl& c, const std::wstring& t) {
  if (!(GetWindowLongPtrW(c.Handle, GWL_STYLE) & ES_MULTILINE)) return t;
  return WithCrLfLineEnds(t);
}

void PasteText(TMiniAppControl& c, int mode) {
  const std::wstring t = LineBreaksFor(c, GetPasteText(c));
  // The plain pastes need text, while the calculator modes do not use t and go on without it. As
  // this is a range test, the plain modes must stay numbered from kPasteWhole to kPasteInsert, and
  // the calculator modes outside.
  if (t.empty() && mode >= kPasteWhole && mode <= kPasteInsert) {
    MessageBeep(MB_ICONHAND);
    return;
  }
  MessageBeep(0);
  switch (mode) {
    case kPasteWhole:
      c.SetText(t);
      break;
    case kPasteOverSelection:
      c.ReplaceSelection(t);
      break;
    case kPasteInsert:
      // Goes in before the selection, which stays in the text; kPasteOverSelection replaces it
      // instead.
      InsertAt(c, c.GetSelStart(), t);
      break;
    case kPasteCalcInsert:
      RunCalculator(c, false);
      break;
    case kPasteCalcOverride:
      RunCalculator(c, true);
      break;
    default:
      break;
  }
}

void InsertAtCaret(TMiniAppControl& c, const std::wstring& text) { InsertAt(c, c.GetSelStart(), text); }

void UpperCaseText(TMiniAppControl& c) { ChangeCase(c, L'a', L'A'); }
void LowerCaseText(TMiniAppControl& c) { ChangeCase(c, L'A', L'a'); }
// An end of -1 stands for the end of the text.
void SelectAll(TMiniAppControl& c) { SendMessageW(c.Handle, EM_SETSEL, 0, -1); }

// False means that the id is no edit command and that the field was not touched.
bool RunEditCommand(TMiniAppControl& c, WORD id) {
  switch (id) {
    case kEditSelectAll: SelectAll(c); break;
    case kEditCut: c.CutToClipboard(false); break;
    case kEditCopy: c.CopyToClipboard(false); break;
    case kEditInsert: PasteText(c, kPasteInsert); break;
    case kEditOverride: PasteText(c, kPasteOverSelection); break;
    case kEditCalcInsert: PasteText(c, kPasteCalcInsert); break;
    case kEditCalcOverride: PasteText(c, kPasteCalcOverride); break;
    case kEditToUpper: UpperCaseText(c); break;
    case kEditToLower: LowerCaseText(c); break;
    default: return false;
  }
  return true;
}

void FocusNextEdit(TMiniAppControl& owner, TMiniAppControl* current) { MoveFocus(owner, current, 1); }
void FocusPrevEdit(TMiniAppControl& owner, TMiniAppControl* current) { MoveFocus(owner, current, -1); }

// The caller owns the returned menu and must destroy it. Building it can also set CalcTarget, so a
// caller that drops the menu must reset that as ShowEditMenu does.
HMENU BuildEditMenu(TMiniAppControl& field) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return nullptr;
  UINT pos = 0;
  auto item = [&](WORD id, int caption) {
    InsertMenuW(menu, pos++, MF_BYPOSITION | MF_STRING, id, Caption(caption).c_str());
  };
  auto separator = [&]() { InsertMenuW(menu, pos++, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr); };
  item(kEditCut, 0);
  item(kEditCopy, 1);
  item(kEditInsert, 2);
  item(kEditOverride, 3);
  separator();
  item(kEditSelectAll, 4);
  separator();
  item(kEditToUpper, 7);
  item(kEditToLower, 8);
  // A CalcTarget already set means that a calculator command is still pending or running, so a
  // second one is not offered.
  if (CalcHook && !CalcTarget) {
    CalcTarget = WindowOf(field);
    separator();
    item(kEditCalcInsert, 5);
    item(kEditCalcOverride, 6);
  }
  return menu;
}

void ShowEditMenu(TMiniAppControl& field, POINT clientPoint) {
  HMENU menu = BuildEditMenu(field);
  if (!menu) return;
  POINT screen = clientPoint;
  ClientToScreen(field.Handle, &screen);
  // A popup menu closes on a click elsewhere only if its owner is in the foreground; the WM_NULL
  // posted at the end belongs to the same rule.
  SetForegroundWindow(field.Handle);
  int chosen = g_tracker ? g_tracker(menu, field.Handle, screen)
                         : static_cast<int>(TrackPopupMenuEx(menu, TPM_RETURNCMD, screen.x, screen.y, field.Handle,
                                                             nullptr));
  DestroyMenu(menu);
  // A calculator choice keeps CalcTarget, because RunCalculator reads it during the SendMessageW
  // below.
  if (chosen != kEditCalcInsert && chosen != kEditCalcOverride) CalcTarget = nullptr;
  // TrackPopupMenuEx gives 0 for a dismissed menu, which is still sent; a tracker can return a
  // negative number to send nothing. The command has finished when SendMessageW returns.
  if (chosen >= 0) SendMessageW(field.Handle, WM_COMMAND, static_cast<WPARAM>(chosen), 0);
  PostMessageW(field.Handle, WM_NULL, 0, 0);
}

EditMenuTracker SetEditMenuTracker(EditMenuTracker tracker) {
  EditMenuTracker old = std::move(g_tracker);
  g_tracker = std::move(tracker);
  return old;
}

}  // namespace zelkor
