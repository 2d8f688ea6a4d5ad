// Build tool: writes who a program is to the desktop as C++, its window icon as pixels ready for the
// window (32-bit ARGB, one image a size, as the X11 window icon wants them), so that starting a program
// decodes no image: decoding six PNGs took about 2 ms of each start. Usage: tabulo_icon_pixels OUT.cpp NAME
// DESKTOP-ID PNG...
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fputs("Usage: tabulo_icon_pixels OUT.cpp NAME DESKTOP-ID PNG...\n", stderr);
        return 2;
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "tabulo_icon_pixels: cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream code(&out);
    code << "// Generated at build time by tabulo_icon_pixels: who " << argv[2]
         << " is to the desktop, and its window icon's pixels.\n"
            "#include \"Program.h\"\n\nnamespace {\n\n";
    QStringList images;
    for (int i = 4; i < argc; ++i) {
        QImage image(QString::fromLocal8Bit(argv[i]));
        if (image.isNull()) {
            std::fprintf(stderr, "tabulo_icon_pixels: %s is not an image\n", argv[i]);
            return 1;
        }
        image = image.convertToFormat(QImage::Format_ARGB32);
        const QString array = QStringLiteral("pixels%1").arg(i - 4);
        code << "alignas(4) const unsigned char " << array << "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = image.constScanLine(y);
            for (qsizetype x = 0; x < image.bytesPerLine(); ++x)
                code << ((x % 24 == 0) ? "\n    " : " ") << unsigned(line[x]) << ",";
        }
        code << "\n};\n\n";
        images << QStringLiteral("{%1, %2, %3}").arg(image.width()).arg(image.height()).arg(array);
    }
    code << "const rt::IconImage images[] = {" << images.join(QStringLiteral(", ")) << "};\n\n"
         << "} // namespace\n\n"
         << "const rt::ProgramIdentity rt::thisProgram{\"" << argv[2] << "\", \"" << argv[3]
         << "\", images};\n";
    code.flush();
    return out.error() == QFileDevice::NoError ? 0 : 1;
}
