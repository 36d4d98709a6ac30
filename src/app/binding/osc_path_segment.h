#pragma once
// An invisible wrapper that adds one piece to the device address of every bound control inside it.
// Segments nest, outermost first: a knob inside "send/2" and then "gain" is bound to /send/2/gain.
// A segment starting with "/" is absolute: the segments around it do not count.

#include <QString>
#include <QStringList>
#include <QWidget>

class OscPathSegment : public QWidget {
    Q_OBJECT
public:
    // Wraps content (may be null and set later) with no margins of its own.
    explicit OscPathSegment(QString segment, QWidget *content = nullptr, QWidget *parent = nullptr);

    QString segment() const { return _segment; }
    void setContent(QWidget *content);
    QWidget *content() const { return _content; }

    // The segments enclosing widget, outermost first.
    static QStringList resolvePath(const QWidget *widget);
    // "/" + the segments joined with "/", or empty when no segment encloses widget.
    static QString resolveAddress(const QWidget *widget);

private:
    QString _segment;
    QWidget *_content = nullptr;
};
