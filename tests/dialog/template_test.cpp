// Checking dialog templates before a dialog is built from one.
#include "platform/dialog.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using plat::ControlKind;
using plat::ControlTemplate;
using plat::TemplateError;

// badIndex counts: it is compared only when expected is not None, so the -1 of the clean cases
// just fills the field.
struct Case {
    const char* name;
    std::vector<ControlTemplate> controls;
    TemplateError expected;
    int badIndex;
};

// Builds a control with a valid size of 40 by 12, so that a refusal comes from the kind, id, style
// or class under test. Fields not set here keep the defaults of ControlTemplate.
ControlTemplate control(ControlKind kind, unsigned id, uint32_t style = 0, const char* cls = nullptr) {
    ControlTemplate c;
    c.kind = kind;
    c.id = id;
    c.cx = 40;
    c.cy = 12;
    c.style = style;
    c.className = cls;
    return c;
}

TEST(DialogTemplate, CheckFindsTheFirstBadControl) {
    // For a shared id the index is that of the later control: 71 stands at 0 and again at 2, and 2
    // is reported.
    const Case cases[] = {
        {"labels and frames may share no id",
         {control(ControlKind::Static, plat::kNoId), control(ControlKind::GroupBox, plat::kNoId),
          control(ControlKind::Picture, plat::kNoId), control(ControlKind::PushButton, 1)},
         TemplateError::None,
         -1},
        {"two controls with one id",
         {control(ControlKind::Edit, 71), control(ControlKind::ListBox, 41), control(ControlKind::ListBox, 71)},
         TemplateError::DuplicateId,
         2},
        {"a button without an id", {control(ControlKind::PushButton, plat::kNoId)}, TemplateError::MissingId, 0},
        {"an owner-painted static needs its id",
         {control(ControlKind::Static, plat::kNoId, plat::ds::ownerPainted)},
         TemplateError::MissingId,
         0},
        {"a custom control needs its class", {control(ControlKind::Custom, 152)}, TemplateError::NoClassName, 0},
        {"a custom control with its class",
         {control(ControlKind::Custom, 152, 0, "ColorBox")},
         TemplateError::None,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::DialogTemplate dialog{"Test", 0, 0, 100, 60, c.controls};
        int bad = -1;
        EXPECT_EQ(plat::checkTemplate(dialog, &bad), c.expected);
        // The index is looked at only after a refusal; what checkTemplate leaves in bad for a
        // clean template is not tested.
        if (c.expected != TemplateError::None) {
            EXPECT_EQ(bad, c.badIndex);
        }
    }
}

TEST(DialogTemplate, NegativeSizeIsRefused) {
    // The id and height are valid, so the width of -1 is the only thing left to refuse.
    ControlTemplate c = control(ControlKind::Edit, 3);
    c.cx = -1;
    plat::DialogTemplate dialog{"Test", 0, 0, 100, 60, std::span(&c, 1)};
    EXPECT_EQ(plat::checkTemplate(dialog), TemplateError::BadRectangle);
}

TEST(DialogTemplate, ResourcesByModuleAndNumber) {
    // findDialogResource returns the very pointer that was added, so the templates and the
    // controls they refer to are static and outlive this test.
    static const ControlTemplate good[] = {control(ControlKind::PushButton, 1)};
    static const ControlTemplate bad[] = {control(ControlKind::PushButton, 1), control(ControlKind::CheckBox, 1)};
    static const plat::DialogTemplate goodDialog{"Good", 0, 0, 80, 40, good};
    static const plat::DialogTemplate badDialog{"Bad", 0, 0, 80, 40, bad};
    EXPECT_TRUE(plat::addDialogResource(plat::kProgramInstance, 9001, &goodDialog));
    EXPECT_FALSE(plat::addDialogResource(plat::kProgramInstance, 9001, &goodDialog)) << "number taken";
    // Both controls of badDialog have id 1. The refusal leaves number 9002 empty, as the last
    // lookup confirms.
    EXPECT_FALSE(plat::addDialogResource(plat::kProgramInstance, 9002, &badDialog));
    EXPECT_EQ(plat::findDialogResource(plat::kProgramInstance, 9001), &goodDialog);
    // The number counts only together with its module: 9001 exists for the program but not for the
    // library.
    EXPECT_EQ(plat::findDialogResource(plat::kLibraryInstance, 9001), nullptr);
    EXPECT_EQ(plat::findDialogResource(plat::kProgramInstance, 9002), nullptr);
}

} // namespace
