// The options while the program runs.  The settings dialog changes them
// here; the main window and its parts follow them through Changed; the
// settings file receives them through Save.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "app/global_keys.h"
#include "app/settings.h"

class QWidget;

namespace oramiq {

class ProfileFile;

class SettingsStore : public QObject {
    Q_OBJECT

public:
    // Every option off until the settings file is read into the store.
    explicit SettingsStore(ProfileFile& file, QObject* parent = nullptr);

    const oramiq::Options& Options() const { return options_; }

    // All the options at once.
    void Replace(const oramiq::Options& options);
    // The options as the settings file holds them (start-up); the file is
    // only read.
    void Load();
    // One Boolean option, such as &Options::NoNums.
    void Set(bool oramiq::Options::*option, bool value);
    // The default version's title, in the form the settings file keeps it.
    void SetTitle(const std::string& title);
    // A system-wide key chosen (Options::ChooseGlobalKey).
    void SetGlobalKey(GlobalKey key, Shortcut shortcut);
    // Any other change: `edit` changes a copy of the options, which then
    // replaces them.
    void Change(const std::function<void(oramiq::Options&)>& edit);

    // Writes the options to the settings file.  Throws SettingsWriteError.
    void Save() const;
    // Writes them, showing a failure in the standard error box over
    // `parent`; false on failure.
    bool SaveShowingError(QWidget* parent) const;
    // Writes the option keys the settings file lacks (CompleteSettings) and
    // leaves those it holds as they are, showing a failure as
    // SaveShowingError does; false on failure.
    bool CompleteShowingError(QWidget* parent) const;

signals:
    // Some option changed; `options` holds them all as they are now.
    void Changed(const oramiq::Options& options);

private:
    void Take(const oramiq::Options& options);
    bool WriteShowingError(QWidget* parent, void (*write)(ProfileFile&, const oramiq::Options&)) const;

    ProfileFile& file_;
    oramiq::Options options_;
};

}  // namespace oramiq
