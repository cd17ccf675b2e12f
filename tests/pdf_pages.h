#pragma once
// A PDF file's page as pixels, as poppler's pdftoppm renders it without smoothing, so that
// a page printed to PDF or through a CUPS queue is looked at as the raster page is.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace pendra::test {

// Why pages cannot be rendered here, or empty when they can.
inline QString pdfRenderingMissing()
{
    return QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()
               ? QStringLiteral("pdftoppm (Debian poppler-utils) is not installed")
               : QString();
}

// Page `page` (from 1) of `pdf` at `ppi`; a null image when it cannot be rendered.
inline QImage renderedPdfPage(const QString& pdf, int ppi, int page = 1)
{
    QTemporaryDir dir;
    QProcess render;
    const QString stem = QDir(dir.path()).filePath(QStringLiteral("page"));
    render.start(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                 {QStringLiteral("-r"), QString::number(ppi), QStringLiteral("-f"), QString::number(page),
                  QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"), QStringLiteral("-png"),
                  QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"), pdf, stem});
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        return {};
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

}  // namespace pendra::test
