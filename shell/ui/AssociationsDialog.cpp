// SPDX-License-Identifier: GPL-3.0-or-later
#include "AssociationsDialog.h"

#include "AddFileTypeDialog.h"
#include "AddProgramDialog.h"
#include "DialogButtons.h"
#include "ShellTexts.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVariant>
#include <QVBoxLayout>
#include <algorithm>

namespace virlo {

namespace {

// Key names and commands hold file names: shown as the file system's names are.
QString Shown(const std::string& bytes)
{
    // Shown and Typed are inverse conversions through the local file-name encoding: form strings
    // pass Shown on the way in, and edits pass Typed on the way back.
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

std::string Typed(const QString& text)
{
    return QFile::encodeName(text).toStdString();
}

} // namespace

AssociationsDialog::AssociationsDialog(MergedClasses& classes, Prompter& prompter, HelpOpener openHelp,
                                       ProgramChooser chooseProgram, QWidget* parent)
    : QDialog(parent)
    , form_(classes, prompter)
    , prompter_(prompter)
    , openHelp_(std::move(openHelp))
    , chooseProgram_(std::move(chooseProgram))
{
    setWindowTitle(texts::kAssociationsTitle);
    BuildControls();
    // The callback is registered before Fill, so the first fill already builds the lists; each
    // later fill rebuilds them through ShowLists.
    form_.OnFilled([this] { ShowLists(); });
    form_.Fill();
}

void AssociationsDialog::BuildControls()
{
    types_ = new QComboBox(this);
    types_->setMinimumWidth(220);
    types_->setMaxVisibleItems(20);
    description_ = new QLineEdit(this);
    description_->setReadOnly(true);
    programEdit_ = new QLineEdit(this);
    programs_ = new QListWidget(this);
    programs_->setMinimumSize(420, 240);
    programs_->setSelectionMode(QAbstractItemView::SingleSelection);

    // activated comes only from the user; an index outside the form's types changes nothing, but
    // ShowChoice still resets the controls to the form's choice.
    connect(types_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && size_t(index) < form_.Types().size())
            form_.SelectType(form_.Types()[size_t(index)]); // the rows are the form's types, in order
        ShowChoice();
    });
    connect(programs_, &QListWidget::currentRowChanged, this, [this](int row) {
        form_.SelectProgram(row);
        // Picking a row tells the form first, then shows that program's text in the edit line with
        // the line's signals blocked.
        const QSignalBlocker quiet(programEdit_);
        programEdit_->setText(Shown(form_.ProgramText()));
    });
    // User edits go straight to the form as file-name bytes; the list row itself is not changed
    // here.
    connect(programEdit_, &QLineEdit::textEdited, this,
            [this](const QString& text) { form_.SetProgramText(Typed(text)); });

    auto* typeButtons = new QVBoxLayout;
    typeButtons->addWidget(AddActionButton(this, texts::kAddNewTypeButton, &AssociationsDialog::AddNewType));
    typeButtons->addWidget(AddActionButton(this, texts::kRemoveTypeButton, &AssociationsDialog::RemoveType));
    typeButtons->addStretch();
    auto* programButtons = new QVBoxLayout;
    programButtons->addWidget(AddActionButton(this, texts::kAssociateButton, &AssociationsDialog::Associate));
    programButtons->addWidget(AddActionButton(this, texts::kAddNewProgramButton, &AssociationsDialog::AddNewProgram));
    programButtons->addWidget(AddActionButton(this, texts::kRemoveProgramButton, &AssociationsDialog::RemoveProgram));
    programButtons->addStretch();
    programButtons->addWidget(AddActionButton(this, texts::kHelpButton, &AssociationsDialog::Help));
    // OK is the one default button, since AddActionButton turns auto-default off, so Enter in the
    // edit line closes the dialog.
    QPushButton* ok = AddActionButton(this, texts::kOkButton, &AssociationsDialog::accept);
    ok->setDefault(true);
    programButtons->addWidget(ok);

    desktopNote_ = new QLabel(texts::kDesktopKeysNote, this);
    desktopNote_->setWordWrap(true);

    auto* grid = new QGridLayout(this);
    auto* typeColumn = new QVBoxLayout;
    typeColumn->addWidget(types_);
    typeColumn->addWidget(description_);
    grid->addLayout(typeColumn, 0, 0);
    grid->addLayout(typeButtons, 0, 1);
    auto* programColumn = new QVBoxLayout;
    programColumn->addWidget(programEdit_);
    programColumn->addWidget(programs_);
    grid->addLayout(programColumn, 1, 0);
    grid->addLayout(programButtons, 1, 1);
    grid->addWidget(desktopNote_, 2, 0, 1, 2);
}

void AssociationsDialog::MarkDesktopKey(const std::function<void(int, const QVariant&, int)>& setData, int index,
                                        bool fromDesktop) const
{
    // Every item gets its font: the closed type list turns italic for a desktop type, and the
    // others must not follow it.
    QFont shown = font();
    shown.setItalic(fromDesktop);
    setData(index, shown, Qt::FontRole);
    // Only desktop items get the tip; the others have none because ShowLists rebuilds both lists
    // from empty.
    if (fromDesktop)
        setData(index, QString::fromUtf8(texts::kDesktopKeyTip), Qt::ToolTipRole);
}

void AssociationsDialog::ShowLists()
{
    {
        // Both lists are blocked while cleared and refilled, so currentRowChanged does not pass
        // passing rows to SelectProgram; the block ends at the inner brace, before ShowChoice.
        const QSignalBlocker quietTypes(types_), quietPrograms(programs_);
        types_->clear();
        const auto setTypeData = [this](int i, const QVariant& value, int role) { types_->setItemData(i, value, role); };
        for (const std::string& type : form_.Types()) {
            types_->addItem(Shown(type));
            // The index is the row just added (count() - 1), which equals the form's index because
            // rows follow Types() in order.
            MarkDesktopKey(setTypeData, types_->count() - 1, form_.IsDesktopType(types_->count() - 1));
        }
        programs_->clear();
        const auto setProgramData = [this](int i, const QVariant& value, int role) { programs_->item(i)->setData(role, value); };
        for (const std::string& entry : form_.ProgramEntries()) {
            programs_->addItem(Shown(entry));
            MarkDesktopKey(setProgramData, programs_->count() - 1, form_.IsDesktopProgram(programs_->count() - 1));
        }
    }
    ShowChoice();
}

void AssociationsDialog::ShowChoice()
{
    // All three controls are blocked, so setting the current entries does not call back into
    // SelectType, SelectProgram or SetProgramText.
    const QSignalBlocker quietTypes(types_), quietPrograms(programs_), quietEdit(programEdit_);
    const auto& types = form_.Types();
    // Found by value: a selected type that is not in Types() gives index -1, which leaves the
    // combo showing no type.
    const auto chosen = std::find(types.begin(), types.end(), form_.SelectedType());
    types_->setCurrentIndex(chosen == types.end() ? -1 : int(chosen - types.begin()));
    ShowTypeMark();
    description_->setText(Shown(form_.Description()));
    // A SelectedProgram of -1 clears the current row, so currentItem() is null and nothing is
    // scrolled.
    programs_->setCurrentRow(form_.SelectedProgram());
    if (QListWidgetItem* chosen = programs_->currentItem())
        programs_->scrollToItem(chosen);
    programEdit_->setText(Shown(form_.ProgramText()));
}

void AssociationsDialog::ShowTypeMark()
{
    // The closed drop-down shows the chosen type as the list does.
    const int index = types_->currentIndex();
    const bool fromDesktop = form_.IsDesktopType(index);
    QFont shown = types_->font();
    shown.setItalic(fromDesktop);
    // Sets the widget font rather than an item's, because the closed box draws in it;
    // MarkDesktopKey gives each item its own font so the open list is unaffected.
    types_->setFont(shown);
    types_->setToolTip(fromDesktop ? QString::fromUtf8(texts::kDesktopKeyTip) : QString());
}

void AssociationsDialog::AddNewType()
{
    AddFileTypeDialog dialog(this);
    // Cancel leaves the form untouched.
    if (dialog.exec() != QDialog::Accepted)
        return;
    form_.AddNewType(dialog.Text());
    ShowChoice();
}

void AssociationsDialog::RemoveType()
{
    form_.RemoveType();
    ShowChoice();
}

void AssociationsDialog::AddNewProgram()
{
    // When there is no chooser or it returns an empty path, the form is filled again, and OnFilled
    // rebuilds the lists.
    const std::string path = chooseProgram_ ? chooseProgram_(this) : std::string();
    if (path.empty()) {
        form_.Fill();
        return;
    }
    // The dialog edits a local form; only an accepted dialog passes it on to form_.AddProgram.
    AddProgramForm program = AddProgramForm::ForProgram(path);
    AddProgramDialog dialog(program, prompter_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    form_.AddProgram(program);
    ShowChoice();
}

void AssociationsDialog::Associate()
{
    form_.Associate();
    ShowChoice();
}

void AssociationsDialog::RemoveProgram()
{
    form_.RemoveProgram();
    ShowChoice();
}

void AssociationsDialog::Help()
{
    // An empty HelpOpener makes Help do nothing.
    if (openHelp_)
        openHelp_(kHelpContext);
}

} // namespace virlo
