#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFileDevice>
#include <QString>

// Writes the whole file through a temporary file in the same folder and renames
// it into place, so a failure never leaves a half-written file behind. The
// folder must exist. Throws Erro with the reason on failure.
void GravarArquivoInteiro(const QString &caminho, const QByteArray &dados);

// The same for a file that must not replace anything: placed under its name
// only while the name is free, checked and taken in one step. Returns false,
// having written nothing, when anything already holds the name. Throws Erro
// on any other failure.
bool GravarArquivoNovo(const QString &caminho, const QByteArray &dados);

// Writes all of `dados` into the open, unbuffered file and flushes it to the
// disk. On failure throws Erro naming `caminho` (the file the user knows of)
// with the system's reason in Portuguese, a full disk as such. The writers
// above write through it.
void GravarNoArquivoAberto(QFileDevice &arquivo, QByteArrayView dados, const QString &caminho);
// Its two halves, for a file written in many pieces and flushed once.
void EscreverNoArquivoAberto(QFileDevice &arquivo, QByteArrayView dados, const QString &caminho);
void SincronizarArquivoAberto(QFileDevice &arquivo, const QString &caminho);

// Flushes the folder's entries to the disk, so that a file just renamed into
// it or removed from it stays so after a power cut. Throws Erro on failure.
void SincronizarPasta(const QString &pasta);

// Creates the folder and every missing level above it. Throws Erro on failure.
void CriarPasta(const QString &caminho);
