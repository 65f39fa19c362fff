/*
 * Keeps one current set of options and announces it when it changes. The methods that change
 * options build a whole new set, mostly by editing a copy, and hand it to Take, which compares,
 * stores and emits Changed. Writing to the settings file is a separate step that Take does not
 * perform.
 */
#include "ui/settings_store.h"

#include <stdexcept>

#include "app/profile_file.h"
#include "ui/components/app_title.h"
#include "ui/failure_text.h"

namespace oramiq {

SettingsStore::SettingsStore(ProfileFile& file, QObject* parent) : QObject(parent), file_(file) {
    // Set directly rather than through Take: nothing can be connected to Changed while the object
    // is being built.
    for (bool oramiq::Options::*option :
         {&Options::RollUp, &Options::AlwaysOnTop, &Options::LiveControls, &Options::LoadDefaultText, &Options::NoNums,
          &Options::AddQuotes, &Options::AddReference})
        options_.*option = false;
}

void SettingsStore::Replace(const oramiq::Options& options) { Take(options); }

void SettingsStore::Load() { Take(ReadOptions(file_)); }

void SettingsStore::Set(bool oramiq::Options::*option, bool value) {
    oramiq::Options changed = options_;
    changed.*option = value;
    Take(changed);
}

void SettingsStore::SetTitle(const std::string& title) {
    oramiq::Options changed = options_;
    changed.Title = TitleAsStored(title);
    Take(changed);
}

void SettingsStore::SetGlobalKey(GlobalKey key, Shortcut shortcut) {
    oramiq::Options changed = options_;
    changed.ChooseGlobalKey(key, shortcut);
    Take(changed);
}

void SettingsStore::Change(const std::function<void(oramiq::Options&)>& edit) {
    oramiq::Options changed = options_;
    edit(changed);
    Take(changed);
}

void SettingsStore::Save() const { SaveSettings(file_, options_); }

bool SettingsStore::SaveShowingError(QWidget* parent) const { return WriteShowingError(parent, SaveSettings); }

bool SettingsStore::CompleteShowingError(QWidget* parent) const { return WriteShowingError(parent, CompleteSettings); }

bool SettingsStore::WriteShowingError(QWidget* parent, void (*write)(ProfileFile&, const oramiq::Options&)) const {
    try {
        write(file_, options_);
        return true;
    } catch (const std::runtime_error& e) {
        // Exceptions of types not derived from runtime_error pass on to the caller.
        ShowError(parent, FailureText(e));
        return false;
    }
}

void SettingsStore::Take(const oramiq::Options& options) {
    // An equal set ends here, so a listener that hands back the options it just received starts no
    // endless round.
    if (options == options_) return;
    options_ = options;
    emit Changed(options_);
}

}  // namespace oramiq
