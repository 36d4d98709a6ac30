#pragma once
// The form's "DHCP" switch: a lamp with its word beside it; a tap on either flips it. It holds a
// local choice, bound to no address: the form sends it with the rest on Apply.

#include <QWidget>

class NeumorphicCheckbox;
class QLabel;

class NetworkSetupCheckbox : public QWidget {
    Q_OBJECT
public:
    explicit NetworkSetupCheckbox(const QString &text, QWidget *parent = nullptr);

    bool isChecked() const { return _checked; }
    // Sets the value without emitting toggled (a device report, not the user).
    void setChecked(bool checked);

signals:
    // The user flipped it.
    void toggled(bool checked);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void _applyTokens();

    bool _checked = false;
    NeumorphicCheckbox *_lamp;
    QLabel *_text;
};
