#pragma once

#include <string>

#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>

#include "app/Config.h"
#include "ui/DirectoryChooser.h"
#include "ui/Look.h"

namespace vorlakine {

// The settings window: edits the localisation and documentation directories of the
// program's configuration. "Accept" stores both typed paths, "Decline" discards the
// typing; a directory picked with "Choose" is stored at once.
class ConfigDialog : public Look {
public:
    static constexpr int windowWidth = 495;
    static constexpr int windowHeight = 110;
    enum Which { localization = 0, documentation = 1 };

    // Builds and shows the dialog centred over the main window `parent`; `config` is
    // not owned. Directories are picked with `chooser` (the native one by default).
    ConfigDialog(Look* parent, Config* config,
                 DirectoryChooser* chooser = &DirectoryChooser::native());

    void choosePath(int which);
    void finish(Fl_Widget* button);

    void setDirectoryChooser(DirectoryChooser* chooser);
    Fl_Input* getI18nInput() const { return i18nInput; }
    Fl_Input* getDocInput() const { return docInput; }
    Fl_Button* getChooseButton(int which) const;
    Fl_Button* getAcceptButton() const;
    Fl_Button* getDeclineButton() const { return declineButton; }

    // A picked directory as a path prefix: the directory followed by one separator.
    static std::string asPathPrefix(const std::string& directory, char separator);

private:
    static void chooseCallback(Fl_Widget* widget, void* which);
    static void finishCallback(Fl_Widget* widget, void* dialog);
    static void closeRequestCallback(Fl_Widget* widget, void* dialog);
    void centreOver(const Look* parent);

    Config* config;
    DirectoryChooser* chooser;
    Fl_Input* i18nInput;
    Fl_Input* docInput;
    Fl_Button* chooseI18nButton;
    Fl_Button* chooseDocButton;
    Fl_Button* declineButton;
};

}  // namespace vorlakine
