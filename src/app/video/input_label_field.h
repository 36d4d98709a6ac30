#pragma once
// The editable name of an input: shown with a small pencil, a tap opens an editor with the whole
// text selected. Enter or leaving the field sends the new name to "/input/<n>/label"; the name
// changes only when the link took it. Names the device reports replace it unless it is being edited.

#include <QWidget>

class QLineEdit;
class RegistryWatch;

class InputLabelField : public QWidget {
    Q_OBJECT
public:
    explicit InputLabelField(int input, QWidget *parent = nullptr);

    QString label() const { return _label; }
    bool isEditing() const { return _editor != nullptr; }
    void setScale(qreal scale);

    // What a tap and Enter do.
    void startEditing();
    void commit(const QString &text);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _finishEditing();
    QFont _font() const;

    int _input;
    QString _address;
    QString _label;
    RegistryWatch *_watch;
    QLineEdit *_editor = nullptr;
    qreal _scale = 1;
};
