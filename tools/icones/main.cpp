// Renders the program's icon from its SVG source into the PNG sizes of the
// hicolor theme, at build time, so that no rendered binary is committed.
//
//   vortelan-icones ICONE.svg PASTA TAMANHO...
//
// writes PASTA/<n>x<n>/apps/<name of the SVG>.png for each size.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTextStream erros(stderr);
    const QStringList argumentos = app.arguments().mid(1);
    if (argumentos.size() < 3) {
        erros << "uso: vortelan-icones ICONE.svg PASTA TAMANHO...\n";
        return 2;
    }
    const QString origem = argumentos[0];
    QSvgRenderer desenho(origem);
    if (!desenho.isValid()) {
        erros << "vortelan-icones: " << origem << " não é um SVG válido.\n";
        return 1;
    }
    const QString nome = QFileInfo(origem).completeBaseName() + QStringLiteral(".png");
    for (const QString &texto : argumentos.mid(2)) {
        bool ok = false;
        const int lado = texto.toInt(&ok);
        if (!ok || lado < 1 || lado > 1024) {
            erros << "vortelan-icones: tamanho inválido \"" << texto << "\".\n";
            return 2;
        }
        QImage imagem(lado, lado, QImage::Format_ARGB32_Premultiplied);
        imagem.fill(Qt::transparent);
        QPainter pintor(&imagem);
        pintor.setRenderHint(QPainter::Antialiasing);
        desenho.render(&pintor);
        pintor.end();
        const QString pasta = QDir(argumentos[1]).filePath(QStringLiteral("%1x%1/apps").arg(lado));
        const QString destino = QDir(pasta).filePath(nome);
        if (!QDir().mkpath(pasta) || !imagem.save(destino, "PNG")) {
            erros << "vortelan-icones: não foi possível gravar " << destino << ".\n";
            return 1;
        }
    }
    return 0;
}
