// Dialog templates: checking one, and the table of each module's templates by number.
#include "platform/dialog.h"

#include <map>
#include <set>
#include <utility>

namespace plat {
namespace {

// Kinds the program never has to name: labels, frames and pictures may share kNoId.
bool needsId(const ControlTemplate& c) {
    // An owner-painted Static is the exception among these kinds: it must carry an id, as the
    // kinds in the default case must.
    switch (c.kind) {
    case ControlKind::GroupBox:
    case ControlKind::Picture: return false;
    case ControlKind::Static: return (c.style & ds::ownerPainted) != 0;
    default: return true;
    }
}

TemplateError checkControl(const ControlTemplate& c, std::set<unsigned>& seen) {
    if (c.cx < 0 || c.cy < 0) {
        return TemplateError::BadRectangle;
    }
    if (c.kind == ControlKind::Custom && (c.className == nullptr || *c.className == '\0')) {
        return TemplateError::NoClassName;
    }
    // Controls without an id leave before the insert below, so several labels sharing kNoId are
    // not reported as duplicates.
    if (c.id == kNoId) {
        return needsId(c) ? TemplateError::MissingId : TemplateError::None;
    }
    // The insert fails when an earlier control of the same dialog already recorded this id.
    return seen.insert(c.id).second ? TemplateError::None : TemplateError::DuplicateId;
}

std::map<std::pair<HInstance, unsigned>, const DialogTemplate*>& resources() {
    static std::map<std::pair<HInstance, unsigned>, const DialogTemplate*> table;
    return table;
}

} // namespace

TemplateError checkTemplate(const DialogTemplate& dialog, int* badIndex) {
    std::set<unsigned> seen;
    if (dialog.cx < 0 || dialog.cy < 0) {
        // -1 marks the dialog's own rectangle, since 0 already means the first control. A template
        // that passes leaves badIndex untouched.
        if (badIndex) {
            *badIndex = -1;
        }
        return TemplateError::BadRectangle;
    }
    for (size_t i = 0; i < dialog.controls.size(); ++i) {
        if (TemplateError e = checkControl(dialog.controls[i], seen); e != TemplateError::None) {
            if (badIndex) {
                *badIndex = int(i);
            }
            return e;
        }
    }
    return TemplateError::None;
}

// Only the pointer is stored, so the template must outlive its use through findDialogResource. A
// second registration under the same module and number returns false and keeps the first.
bool addDialogResource(HInstance module, unsigned id, const DialogTemplate* dialog) {
    if (dialog == nullptr || checkTemplate(*dialog) != TemplateError::None) {
        return false;
    }
    return resources().emplace(std::pair{module, id}, dialog).second;
}

const DialogTemplate* findDialogResource(HInstance module, unsigned id) {
    auto it = resources().find({module, id});
    return it == resources().end() ? nullptr : it->second;
}

} // namespace plat
