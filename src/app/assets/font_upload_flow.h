#pragma once
// Adding a font to the device, as the user does it from any screen: choose a .ttf, check it, name
// it, then write it under a progress dialog. A problem with the file is shown as a notice on the
// owner. The Files page and the text controls both start it.

#include "assets/nor_client.h"

#include <QCoroTask>

#include <chrono>
#include <memory>

class FileDialogs;
class PageProgressHost;
class QWidget;

inline constexpr std::chrono::milliseconds kFontProblemNoticeMs{8000};

// True when the upload ran, whether it succeeded or failed: what the device lists may have changed.
// False when the user cancelled or the file was refused. The owner may go away meanwhile.
QCoro::Task<bool> uploadFontFlow(QWidget *owner, std::shared_ptr<PageProgressHost> host, FileDialogs &dialogs,
                                 NorClient nor);
