#pragma once
// Marks the text editor draws for characters that show nothing (tabs, line ends, spaces,
// full-width spaces, control characters, the end of the text), and its two marker lines
// (under the caret's line, at the wrapping edge). All are off by default and silver.
#include "platform/color.h"

#include <QObject>

namespace pendra {

class TEditMark : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ enabled WRITE setEnabled)
    Q_PROPERTY(int Color READ color WRITE setColor)
    Q_PROPERTY(bool Reversed READ reversed WRITE setReversed)
public:
    using QObject::QObject;
    bool enabled() const { return enabled_; }
    pendra::Color color() const { return color_; }
    // Drawn in the control's colour on the mark's colour instead of the other way round.
    bool reversed() const { return reversed_; }
    void setEnabled(bool value);
    void setColor(pendra::Color value);
    void setReversed(bool value);
    void Assign(const TEditMark& source);

signals:
    void Changed();

private:
    bool enabled_ = false;
    pendra::Color color_ = clSilver;
    bool reversed_ = false;
};

class TEditMarks : public QObject {
    Q_OBJECT
    Q_PROPERTY(TEditMark* CrLf READ crLf)
    Q_PROPERTY(TEditMark* Ctrl READ ctrl)
    Q_PROPERTY(TEditMark* DSp READ dSp)
    Q_PROPERTY(TEditMark* SSp READ sSp)
    Q_PROPERTY(TEditMark* Tab READ tab)
    Q_PROPERTY(TEditMark* Eot READ eot)
public:
    explicit TEditMarks(QObject* parent = nullptr);
    TEditMark* crLf() const { return crLf_; }
    TEditMark* ctrl() const { return ctrl_; }
    TEditMark* dSp() const { return dSp_; }  // full-width space
    TEditMark* sSp() const { return sSp_; }  // single-byte space
    TEditMark* tab() const { return tab_; }
    TEditMark* eot() const { return eot_; }  // end of text
    // Whether a mark inside the text (any but the end of text) is enabled.
    bool anyCharacterMark() const;
    void Assign(const TEditMarks& source);

signals:
    void Changed();

private:
    TEditMark* add();
    TEditMark* crLf_;
    TEditMark* ctrl_;
    TEditMark* dSp_;
    TEditMark* sSp_;
    TEditMark* tab_;
    TEditMark* eot_;
};

class TMarker : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ enabled WRITE setEnabled)
    Q_PROPERTY(int Color READ color WRITE setColor)
public:
    using QObject::QObject;
    bool enabled() const { return enabled_; }
    pendra::Color color() const { return color_; }
    void setEnabled(bool value);
    void setColor(pendra::Color value);
    void Assign(const TMarker& source);

signals:
    void Changed();

private:
    bool enabled_ = false;
    pendra::Color color_ = clSilver;
};

}  // namespace pendra
