#include "pilot/pilot_file_document.h"

namespace vornak {

std::vector<std::uint8_t> TPilotFileDocument::FileBytes(const TPilotForm& form)
{
    TPilotForm gathered = form;
    return gathered.SavePilotBytes();
}

class TPilotFileDocument::EditCommand : public QUndoCommand {
public:
    EditCommand(TPilotFileDocument& document, const QString& text, int field, TPilotForm before, TPilotForm after)
        : QUndoCommand(text), document_(document), field_(field), before_(std::move(before)), after_(std::move(after))
    {
    }
    void undo() override { document_.replaceForm(before_); }
    void redo() override
    {
        // The first redo is the push: the window already shows the edit.
        if (pushed_)
            document_.replaceForm(after_);
        pushed_ = true;
    }
    int id() const override { return field_; }
    bool mergeWith(const QUndoCommand* other) override
    {
        after_ = static_cast<const EditCommand*>(other)->after_;
        return true;
    }

private:
    TPilotFileDocument& document_;
    int field_;
    TPilotForm before_;
    TPilotForm after_;
    bool pushed_ = false;
};

TPilotFileDocument::TPilotFileDocument(QObject* parent) : QObject(parent) {}

void TPilotFileDocument::clearHistory()
{
    stack_.clear();
    stack_.setClean();
    emit reset();
}

void TPilotFileDocument::newPilot()
{
    form_.NewPilot();
    fileName_.clear();
    clearHistory();
}

Result TPilotFileDocument::load(const std::filesystem::path& file)
{
    Result r;
    r.error = form_.LoadPilot(file);
    if (!form_.loadWarning().empty())
        r.warnings.push_back(form_.loadWarning());
    fileName_ = r.ok() ? file : std::filesystem::path();
    clearHistory();
    return r;
}

Result TPilotFileDocument::writeCopy(const std::filesystem::path& file) const
{
    TPilotForm written = form_;
    return {written.SavePilot(file), {}};
}

Result TPilotFileDocument::save(const std::filesystem::path& file)
{
    TPilotForm written = form_;
    if (std::string error = written.SavePilot(file); !error.empty())
        return Result::failure(std::move(error));
    // The form keeps what saving stored: the current items' values count as stored from now on,
    // as a save has always made them. What it shows and what the file holds do not change.
    form_ = std::move(written);
    fileName_ = file;
    stack_.setClean();
    return {};
}

void TPilotFileDocument::change(const QString& text, int field, const std::function<void(TPilotForm&)>& edit)
{
    TPilotForm before = form_;
    edit(form_);
    if (FileBytes(before) != FileBytes(form_))
        stack_.push(new EditCommand(*this, text, field, std::move(before), form_));
}

bool TPilotFileDocument::choose(const std::function<bool(TPilotForm&)>& pick)
{
    return pick(form_);
}

void TPilotFileDocument::replaceForm(const TPilotForm& form)
{
    form_ = form;
    emit reset();
}

} // namespace vornak
