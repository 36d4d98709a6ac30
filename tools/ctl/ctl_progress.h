#pragma once
// Progress of a long transfer on stderr: one line per tenth done ("flash read: 40%"), so a log of
// the run stays readable where a terminal's carriage returns would not.

#include <QString>
#include <QTextStream>

#include <functional>
#include <memory>

class CtlProgress {
public:
    // shownTenths -1 also reports 0 %.
    CtlProgress(QTextStream &err, QString label, int shownTenths = 0)
        : _err(err), _label(std::move(label)), _shownTenths(shownTenths) {}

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
    int _shownTenths;
};

// The same as a callback for the asset flows, starting with a 0 % line.
inline std::function<void(double)> ctlProgress(QTextStream &err, QString title)
{
    auto progress = std::make_shared<CtlProgress>(err, std::move(title), -1);
    return [progress](double done) { (*progress)(done); };
}
