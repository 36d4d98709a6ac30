#pragma once
// The "About" card's content: the program's name and version, its legal notices, and the button
// that opens the page of open-source licences.

#include "platform/app_info.h"

#include <QWidget>

#include <optional>

class AppButton;
class QLabel;

class AboutSection : public QWidget {
    Q_OBJECT
public:
    // info empty: still being read ("…" stands in for the version).
    explicit AboutSection(std::optional<AppInfo> info, QWidget *parent = nullptr);

    void setAppInfo(std::optional<AppInfo> info);
    // "0.5.0  (build af8dd38)", "…" or "unknown version".
    QString versionLabel() const { return _versionLabel; }
    QString titleText() const;
    QStringList noticeLines() const;
    AppButton *licencesButton() const { return _licences; }

protected:
    bool event(QEvent *event) override;

private:
    void _applyTokens();

    QString _versionLabel;
    QLabel *_title;
    QList<QLabel *> _notices;
    AppButton *_licences;
    QLabel *_licencesNote;
};
