#pragma once

// CHmTestEditor: THE test double of a plan editor, shared by every test that
// needs an editor the core offers things to.
//
//   CHmTestEditor editor(HmEditor_Polygon);
//   editor.Activate();                         // the core's active editor now
//   editor.m_HandledCodes.insert(73);          // takes command 73 itself
//   EXPECT_TRUE(core->DoMainToolbarButtonAction(code73, 0));
//   EXPECT_EQ(editor.Commands(), std::vector<int>{73});
//
// It keeps every default of IHmSpecialEditor except where a test scripts an
// answer, so it also shows the framework's own behaviour:
// - Activate is the framework's pattern: the base step, then the backup and
//   the editor's own history (BeginEditing). Deactivate is EndEditing.
// - WriteStateToProject copies the live project into another target
//   (m_bWriteOk false makes it fail); CanSaveProjectWhileEditing answers
//   m_bCanSave.
// - Commands, main- and context-toolbar answers come from the scripted sets;
//   every command and interaction finish offered is recorded.
// It is not one of the core's eight editors: the core's editor switches do
// not find it, so a test closes it with Deactivate.

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "editors/SpecialEditorInterface.h"

class CHmTestEditor : public IHmSpecialEditor
{
public:
    explicit CHmTestEditor(EHmEditorCode id = HmEditor_Wall, bool coreHandlesInput = true) : m_nId(id)
    {
        m_bCoreHandlesInput = coreHandlesInput;
    }

    // The framework's activation; true when it was active already.
    bool Activate()
    {
        if (IHmSpecialEditor::Activate())
            return true;
        BeginEditing();
        return false;
    }
    bool Deactivate(bool cancel) override { return EndEditing(cancel, false); }

    bool OnMainToolbarButtonAction(EHmMainToolbarButtonCode code) override
    {
        m_Commands.push_back(static_cast<int>(code));
        return m_HandledCodes.count(static_cast<int>(code)) != 0;
    }
    bool IsMainToolbarButtonVisible(EHmMainToolbarButtonCode code) override
    {
        return m_VisibleCodes.count(static_cast<int>(code)) != 0;
    }
    // A scripted code answers its pair (shown, use the core's rule); others
    // the base's default.
    bool IsContextToolbarButtonVisible(EHmMainToolbarButtonCode code, bool& useCoreRule) override
    {
        const auto it = m_ContextAnswers.find(static_cast<int>(code));
        if (it == m_ContextAnswers.end())
            return IHmSpecialEditor::IsContextToolbarButtonVisible(code, useCoreRule);
        useCoreRule = it->second.second;
        return it->second.first;
    }
    bool OnInterActionFinish(bool switching) override
    {
        m_InterActionFinishes.push_back(switching);
        return false;
    }
    bool WriteStateToProject(CHmProject* target) override { return m_bWriteOk && WriteLiveProjectTo(target); }
    EHmEditorCode GetID() override { return m_nId; }
    CHmString GetEditorLocalizedName() override { return m_sName; }
    bool CanSaveProjectWhileEditing() override { return m_bCanSave; }

    const std::vector<int>& Commands() const { return m_Commands; }
    const std::vector<bool>& InterActionFinishes() const { return m_InterActionFinishes; }

    // ---- Scripted answers ----
    EHmEditorCode m_nId;
    CHmString m_sName;
    bool m_bCanSave = true;
    bool m_bWriteOk = true;
    std::set<int> m_HandledCodes;
    std::set<int> m_VisibleCodes;
    std::map<int, std::pair<bool, bool>> m_ContextAnswers;

private:
    std::vector<int> m_Commands;
    std::vector<bool> m_InterActionFinishes;
};
