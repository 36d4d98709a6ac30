#pragma once
// Progress of a delvoctl transfer on stderr: one line per tenth done, so a log stays short.

#include <QString>
#include <QTextStream>

#include <functional>
#include <memory>

inline std::function<void(double)> ctlProgress(QTextStream &err, QString title)
{
    auto lastTenth = std::make_shared<int>(-1);
    return [&err, title = std::move(title), lastTenth](double done) {
        const int tenth = int(done * 10);
        if (tenth <= *lastTenth)
            return;
        *lastTenth = tenth;
        err << title << ": " << tenth * 10 << "%" << Qt::endl;
    };
}
