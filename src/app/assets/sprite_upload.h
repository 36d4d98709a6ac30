#pragma once
// The sprite upload as a screen runs it (the Files page, a send's sprite tab): the file dialog,
// the conversion, the progress display and the closing notice. A file refused before the upload
// (too large to read) is told in red on the screen. The flow may outlive the screen: it takes its
// own flash client and a share of the progress host.

#include "assets/nor_client.h"

#include <QCoroTask>

#include <chrono>
#include <memory>

class FileDialogs;
class PageProgressHost;
class QWidget;

// True when a sprite was uploaded.
QCoro::Task<bool> uploadSpriteFrom(QWidget *screen, std::shared_ptr<PageProgressHost> host, FileDialogs &dialogs,
                                   NorClient nor, std::chrono::milliseconds noticeDuration);
