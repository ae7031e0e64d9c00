// Signs a 100-page and a 1 000-page PDF with one certificate of a test NSS
// store, side by side with the two signing tools Debian ships (pdfsig of
// poppler-utils, whose 22.12 cannot add an ETSI.CAdES.detached signature and
// so makes its default adbe.pkcs7.detached one, and podofosign), and signs a batch of 100 one-page letters
// the way the batch window does: read, sign, replace the file.
#include "mediana.h"
#include "pki_de_teste.h"
#include "signing/core/assinador_pdf.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Compares the time to sign a PDF in this process with that of two command-line tools, then times
// a batch of small letters signed in place. A test key store is created first, and its first
// certificate must be the one the tools are told to use, because the in-process signing picks it
// by index. In each round the three signers work on the same input one after another, and medians
// are printed per document size. The in-process result is checked with pdfsig outside the timed
// part, and a failed step ends the program through qFatal.
constexpr int Rodadas = 7;

void gerarPdf(const QString &caminho, int paginas)
{
    QPdfWriter pdf(caminho);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // Declared after the writer and so destroyed before it, which ends the painting while the PDF
    // device still exists.
    QPainter pintor(&pdf);
    for (int p = 1; p <= paginas; ++p) {
        // The writer already starts on a first page; calling newPage for p = 1 as well would leave
        // a blank sheet in front.
        if (p > 1)
            pdf.newPage();
        pintor.drawText(600, 600, QStringLiteral("Carta de anuência, página %1 de %2").arg(p).arg(paginas));
    }
}

QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("não foi possível ler %s", qPrintable(caminho));
    return f.readAll();
}

void gravar(const QString &caminho, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves the earlier file as it was. The batch relies on this when it replaces its own input.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        qFatal("não foi possível gravar %s", qPrintable(caminho));
}

double nossaAssinatura(const Assinatura::RepositorioDeCertificados &repositorio, const QString &entrada,
                       const QString &saida)
{
    Assinatura::OpcoesDeAssinatura opcoes;
    opcoes.autor = QString::fromLatin1(PkiDeTeste::Ana);
    opcoes.motivo = QStringLiteral("Autor do documento.");
    opcoes.semRevogacao = true; // the peers embed no revocation data either
    QElapsedTimer t;
    t.start();
    // The clock covers reading, signing and writing. Input and output may be the same path,
    // because ler has closed its file by the time gravar opens the target.
    gravar(saida, Assinatura::AssinarPdf(ler(entrada), repositorio, 0, opcoes, QDateTime::currentDateTimeUtc()).pdf);
    return t.nsecsElapsed() / 1e6;
}

double ferramenta(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    // Merging the channels lets readAll put the tool's error output into the failure message.
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer t;
    // Started before the process, so the figure includes the tool's start-up, which the in-process
    // signing does not have.
    t.start();
    p.start(programa, argumentos);
    // waitForFinished is also false when the program could not be started or is still running
    // after 300 000 ms, five minutes.
    if (!p.waitForFinished(300000) || p.exitCode() != 0)
        qFatal("%s falhou: %s", qPrintable(programa), p.readAll().constData());
    return t.nsecsElapsed() / 1e6;
}

void conferir(const QString &assinado)
{
    QProcess p;
    p.start(QStringLiteral("pdfsig"), {QStringLiteral("-nocert"), QStringLiteral("-no-ocsp"), assinado});
    p.waitForFinished(120000);
    const QByteArray saida = p.readAllStandardOutput();
    // Both texts are needed: the first says the signature verifies, the second that it has the
    // expected format. If pdfsig did not run, the output is empty and the check fails too.
    if (!saida.contains("Signature Validation: Signature is Valid.") || !saida.contains("ETSI.CAdES.detached"))
        qFatal("assinatura inválida em %s:\n%s", qPrintable(assinado), saida.constData());
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir pasta;
    const PkiDeTeste::Pki pki = PkiDeTeste::Criar(pasta.filePath(QStringLiteral("pki")), 1);
    if (!pki.valida())
        return 1;
    const Assinatura::RepositorioDeCertificados repositorio(pki.nssdb(), {});
    if (repositorio.certificados().isEmpty() || repositorio.certificados()[0].titular != QLatin1String(PkiDeTeste::Ana))
        qFatal("o repositório de teste não tem %s como primeiro certificado", PkiDeTeste::Ana);

    for (int paginas : {100, 1000}) {
        const QString entrada = pasta.filePath(QStringLiteral("doc%1.pdf").arg(paginas));
        gerarPdf(entrada, paginas);
        const QString nosso = pasta.filePath(QStringLiteral("nosso.pdf"));
        const QString poppler = pasta.filePath(QStringLiteral("pdfsig.pdf"));
        const QString podofo = pasta.filePath(QStringLiteral("podofo.pdf"));
        QList<double> tNosso, tPoppler, tPodofo;
        for (int r = 0; r < Rodadas; ++r) {
            // Removes the result of the previous round, so pdfsig meets the same starting state
            // each time.
            QFile::remove(poppler);
            tNosso << nossaAssinatura(repositorio, entrada, nosso);
            tPoppler << ferramenta(QStringLiteral("pdfsig"),
                                   {QStringLiteral("-nssdir"), pki.nssdb(), QStringLiteral("-nick"),
                                    QString::fromLatin1(PkiDeTeste::Ana), QStringLiteral("-add-signature"), entrada,
                                    poppler});
            tPodofo << ferramenta(QStringLiteral("podofosign"),
                                  {QStringLiteral("-in"), entrada, QStringLiteral("-out"), podofo,
                                   QStringLiteral("-cert"), pki.arquivo(QStringLiteral("ana.pem")),
                                   QStringLiteral("-pkey"), pki.arquivo(QStringLiteral("ana.key")),
                                   QStringLiteral("-digest"), QStringLiteral("SHA256")});
        }
        // Checks what the last round left behind, since every round writes to the same path.
        conferir(nosso);
        std::printf("assinatura_%d_paginas: %.2f ms (mediana de %d rodadas; pdfsig %.2f ms, podofosign %.2f ms; "
                    "arquivo de %lld bytes; meta: mais rápido que ambos%s)\n",
                    paginas, mediana(tNosso), Rodadas, mediana(tPoppler), mediana(tPodofo),
                    static_cast<long long>(QFile(entrada).size()), paginas == 1000 ? " e < 100 ms" : "");
    }

    const QString carta = pasta.filePath(QStringLiteral("carta.pdf"));
    gerarPdf(carta, 1);
    QStringList lote;
    for (int i = 1; i <= 100; ++i) {
        lote << pasta.filePath(QStringLiteral("carta%1.pdf").arg(i));
        QFile::copy(carta, lote.last());
    }
    double total = 0;
    // Passing one path twice signs each letter in place. Only the signing calls add to the total,
    // not the copying above.
    for (const QString &arquivo : lote)
        total += nossaAssinatura(repositorio, arquivo, arquivo);
    conferir(lote.last());
    std::printf("assinatura_lote_100_cartas: %.0f ms (100 cartas de uma página, cada uma lida, assinada e "
                "substituída; meta 10000 ms)\n",
                total);
    return 0;
}
