#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

// Downloads one file over HTTP(S) in parallel byte ranges, each part on a
// connection of its own, written straight into its place in the file. A
// server that does not serve ranges (or does not say the size) gets one
// part. Works on the thread it lives on, without blocking it; report by
// signal. Starting again starts from the beginning into the same file.
class DownloadEmPartes : public QObject {
    Q_OBJECT

public:
    struct Pedido {
        QUrl url;
        QString arquivo;
        int partes = 10;
        // The authorities the server's certificate must come from; none: the system's.
        QList<QSslCertificate> autoridades;
        // A larger file is refused before anything is written.
        qint64 tamanhoMaximo = 256LL << 20;
    };

    explicit DownloadEmPartes(QObject *parent = nullptr);
    ~DownloadEmPartes() override;

    void iniciar(const Pedido &pedido);
    // Aborts what is in flight; says `parado` when something was.
    void parar();
    bool emAndamento() const { return !partes_.empty() || consulta_; }
    // The parts of the last download: 1 when the server serves no ranges.
    int partesUsadas() const { return partesUsadas_; }

signals:
    void progresso(qint64 recebidos, qint64 total);
    void concluido();
    // `statusHttp`: the server's answer when it refused (404 for a missing file), else 0.
    void falhou(const QStringList &erros, int statusHttp);
    void parado();

private:
    struct Parte {
        QNetworkReply *resposta = nullptr;
        qint64 inicio = 0;
        qint64 fim = -1; // inclusive; -1: to the end of an unknown size
        qint64 escritos = 0;
        bool terminada = false;
    };

    void tamanhoConhecido();
    void baixar(int partes);
    void chegou(Parte &parte);
    void parteTerminada(Parte &parte);
    void falhar(const QStringList &erros, int statusHttp = 0);
    void encerrarRespostas();
    void avisarProgresso(bool agora);
    QNetworkAccessManager *gerente(size_t i);

    Pedido pedido_;
    QFile arquivo_;
    qint64 total_ = -1;
    qint64 recebidos_ = 0;
    int partesUsadas_ = 0;
    QNetworkReply *consulta_ = nullptr;
    std::vector<std::unique_ptr<Parte>> partes_;
    std::vector<QNetworkAccessManager *> gerentes_;
    QElapsedTimer ultimoAviso_;
    // Changes whenever the parts in flight are given up.
    quint64 geracao_ = 0;
};
