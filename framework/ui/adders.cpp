// The typed adders of the control base: each takes a newly made control of its
// kind into the owned list and hands it back, so a window can keep it as a
// field.
#include "framework/ui/control.h"
#include "framework/ui/edit.h"
#include "framework/ui/scroll_box.h"
#include "framework/ui/standard_controls.h"

namespace zelkor {

TMiniAppLabel* TMiniAppControl::AddLabel(TMiniAppLabel* c) { return AddControl(c); }
TMiniAppEdit* TMiniAppControl::AddEdit(TMiniAppEdit* c) { return AddControl(c); }
TMiniAppScrollBox* TMiniAppControl::AddScrollBox(TMiniAppScrollBox* c) { return AddControl(c); }
TMiniAppButton* TMiniAppControl::AddButton(TMiniAppButton* c) { return AddControl(c); }
TMiniAppComboBox* TMiniAppControl::AddComboBox(TMiniAppComboBox* c) { return AddControl(c); }
TMiniAppCheckBox* TMiniAppControl::AddCheckBox(TMiniAppCheckBox* c) { return AddControl(c); }
TMiniDate* TMiniAppControl::AddDate(TMiniDate* c) { return AddControl(c); }
TMiniTime* TMiniAppControl::AddTime(TMiniTime* c) { return AddControl(c); }

}  // namespace zelkor
