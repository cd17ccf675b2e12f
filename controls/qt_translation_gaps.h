#pragma once
// The texts of Qt's print dialogs that Qt's own Japanese catalogue lacks ("Pages",
// "Advanced" and their neighbours), in Japanese. Installed after that catalogue; every
// other text falls through to it.
#include <QTranslator>

namespace pendra {

class QtTranslationGaps : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
};

// Installs one for the application's life.
void InstallQtTranslationGaps();

}  // namespace pendra
