#pragma once
// The raised card every page is built from: a title row (title, preset icons, trailing view) over
// padded content. With a preset path, the icons save, load and reset the card's settings on the device.

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <chrono>
#include <functional>

class NeumorphicCard;
class OpticalLeftText;
class PresetIcon;
class QBoxLayout;
class QHBoxLayout;
class QVBoxLayout;

class LabeledCard : public QWidget {
    Q_OBJECT
public:
    explicit LabeledCard(QString title, QWidget *content = nullptr, QWidget *parent = nullptr);
    ~LabeledCard() override;

    void setTitle(const QString &title);
    QString title() const { return _title; }
    // Takes ownership; replaces (and deletes) the previous content.
    void setContent(QWidget *content);
    QWidget *content() const { return _content; }
    // A view right of the title, e.g. a switch or a read-out. Takes ownership.
    void setTrailing(QWidget *trailing);
    // The content takes all the height the card is given beyond its title row.
    void setFill(bool fill);
    // A 1-px frame over the card; an invalid colour removes it.
    void setFrameColor(QColor color);
    void setCardColor(QColor color);
    // Relative paths are taken below the address segments around the card; empty: no presets.
    void setPresetPath(const QString &path);
    void setResetCallback(std::function<void()> callback) { _resetCallback = std::move(callback); }

    // The device path presets of this card are saved under (empty without a preset path).
    QString presetPath() const;
    void setPresetReplyTimeout(std::chrono::milliseconds timeout) { _replyTimeout = timeout; }
    void setNoticeDuration(std::chrono::milliseconds duration) { _noticeDuration = duration; }

    // What the three icons do.
    void savePreset();
    void loadPreset();
    void resetPreset();

    NeumorphicCard *card() const { return _card; }
    OpticalLeftText *titleText() const { return _titleText; }

protected:
    bool event(QEvent *event) override;

private:
    QCoro::Task<> _save();
    QCoro::Task<> _load();
    void _notify(const QString &text);
    void _applyTokens();
    void _updateIcons();

    QString _title;
    QString _presetPath;
    std::function<void()> _resetCallback;
    std::chrono::milliseconds _replyTimeout;
    std::chrono::milliseconds _noticeDuration;

    NeumorphicCard *_card;
    QVBoxLayout *_column;
    QWidget *_titleRow;
    QHBoxLayout *_titleLayout;
    OpticalLeftText *_titleText;
    QWidget *_icons;
    QPointer<QWidget> _trailing;
    QWidget *_contentBox;
    QVBoxLayout *_contentLayout;
    QPointer<QWidget> _content;
    QWidget *_frame = nullptr;
    QColor _frameColor;
};
