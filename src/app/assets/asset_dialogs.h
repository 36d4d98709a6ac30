#pragma once
// The small questions the Files page asks: a name (rename, save as) and a font's family and
// variant before it goes up. Each opens without blocking and can be awaited.

#include <QCoroTask>
#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

// A title, one text field (focused, at most 31 characters), "Cancel" and "OK".
class NameDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 31;

    NameDialog(const QString &title, const QString &initial, QWidget *parent);

    QLineEdit *field() const { return _field; }
    QPushButton *okButton() const { return _ok; }
    QPushButton *cancelButton() const { return _cancel; }

    // The trimmed text on "OK" or return; nothing on "Cancel" or when closed otherwise.
    static QCoro::Task<std::optional<QString>> ask(QWidget *parent, QString title, QString initial = {});

private:
    QLineEdit *_field;
    QPushButton *_ok;
    QPushButton *_cancel;
};

struct FontNameChoice {
    QString family;
    QString variant;
};

// "Font names": "Family" and "Variant" filled with proposals, "Cancel" and "Upload".
class FontNamesDialog : public QDialog {
    Q_OBJECT
public:
    FontNamesDialog(const QString &family, const QString &variant, QWidget *parent);

    QLineEdit *familyField() const { return _family; }
    QLineEdit *variantField() const { return _variant; }
    QPushButton *uploadButton() const { return _upload; }
    QPushButton *cancelButton() const { return _cancel; }

    // The fields as they are (an empty family is allowed) on "Upload"; nothing otherwise.
    static QCoro::Task<std::optional<FontNameChoice>> ask(QWidget *parent, QString family, QString variant);

private:
    QLineEdit *_family;
    QLineEdit *_variant;
    QPushButton *_upload;
    QPushButton *_cancel;
};

// Awaits a dialog opened without blocking; true when it was accepted. The dialog deletes itself.
QCoro::Task<bool> acceptedWhenClosed(QDialog *dialog);
