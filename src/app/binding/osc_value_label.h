#pragma once
// A read-only device value: a caption above a framed value that shows what the address reports,
// or the initial text until something arrives.

#include "osc_binding.h"

#include <QWidget>

#include <optional>

class OscValueLabel : public QWidget {
    Q_OBJECT
public:
    OscValueLabel(QString caption, QString initialText, std::optional<qreal> width = {}, QWidget *parent = nullptr);

    QString text() const { return _text; }
    OscBinding &binding() { return *_binding; }

    // The shown form of a reported value: doubles with at most two decimals and no trailing zeros.
    static QString formatValue(const OscValue &value, const QString &initialText);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    OscStatus _onOscMessage(const OscArgs &args);

    QString _caption;
    QString _initialText;
    QString _text;
    std::optional<qreal> _width;
    OscBinding *_binding;
};
