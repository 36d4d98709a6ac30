#pragma once
// Progress of a long transfer on stderr: one line per tenth done ("flash read: 40%"), so a log of
// the run stays readable where a terminal's carriage returns would not.

#include <QString>
#include <QTextStream>

class CtlProgress {
public:
    CtlProgress(QTextStream &err, QString label) : _err(err), _label(std::move(label)) {}

    void operator()(double fraction)
    {
        const int tenths = int(fraction * 10);
        if (tenths <= _shownTenths)
            return;
        _shownTenths = tenths;
        _err << _label << ": " << tenths * 10 << "%" << Qt::endl;
    }

private:
    QTextStream &_err;
    QString _label;
    int _shownTenths = 0;
};
