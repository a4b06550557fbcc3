// SPDX-License-Identifier: GPL-3.0-or-later
#include "AddProgramForm.h"

#include "FileOpsTexts.h"
#include "PathFunctions.h"
#include "Prompter.h"
#include "ShellTexts.h"

namespace virlo {

namespace {

bool IsShorthandChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
}

} // namespace

AddProgramForm AddProgramForm::ForProgram(const std::string& programPath)
{
    return AddProgramForm{SuggestedShorthand(programPath), programPath, true, false};
}

std::string AddProgramForm::SuggestedShorthand(const std::string& programPath)
{
    // Not BaseName: that drops dotless names of up to three characters, and most programs here
    // ("vim", "gcc") have no extension at all.
    const std::string name = FileNameOfPath(programPath);
    std::string suggestion = name.substr(0, name.find('.'));
    for (char& c : suggestion)
        if (!IsShorthandChar(c))
            c = '_';
    return suggestion;
}

bool AddProgramForm::IsValidShorthand(const std::string& name)
{
    if (name.size() < 2 || name.front() == '.')
        return false;
    for (char c : name)
        if (!IsShorthandChar(c))
            return false;
    return true;
}

bool AddProgramForm::Accept(Prompter& prompter) const
{
    if (IsValidShorthand(shorthandName))
        return true;
    prompter.Message(texts::kBadShorthandName, texts::kCaptionMessage, Prompter::Buttons::Ok,
                     Prompter::Icon::Information);
    return false;
}

} // namespace virlo
