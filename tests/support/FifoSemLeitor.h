#pragma once

#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A FIFO that nobody reads. Should a writer wait for a reader all the same, a reader comes
// after `paciencia` and takes what it is given, so that the test ends and fails instead of
// hanging: atendeu() then says so.
class FifoSemLeitor {
public:
    explicit FifoSemLeitor(const QString& caminho, std::chrono::seconds paciencia = std::chrono::seconds(20))
        : m_caminho(QFile::encodeName(caminho))
    {
        m_criada = ::mkfifo(m_caminho.constData(), 0600) == 0;
        m_vigia = std::thread([this, paciencia] {
            std::unique_lock<std::mutex> trava(m_trava);
            if (m_fim.wait_for(trava, paciencia, [this] { return m_acabou; }))
                return;
            trava.unlock();
            const int fd = ::open(m_caminho.constData(), O_RDONLY | O_CLOEXEC);
            m_atendeu = fd >= 0;
            char bloco[65536];
            while (fd >= 0 && ::read(fd, bloco, sizeof bloco) > 0) {
            }
            if (fd >= 0)
                ::close(fd);
        });
    }
    ~FifoSemLeitor()
    {
        {
            const std::lock_guard<std::mutex> trava(m_trava);
            m_acabou = true;
        }
        m_fim.notify_all();
        m_vigia.join();
    }
    FifoSemLeitor(const FifoSemLeitor&) = delete;
    FifoSemLeitor& operator=(const FifoSemLeitor&) = delete;

    bool criada() const { return m_criada; }
    // Whether a writer had to be given a reader to end.
    bool atendeu() const { return m_atendeu; }
    // Whether the name is still the FIFO.
    bool ehFifo() const
    {
        struct stat st {};
        return ::lstat(m_caminho.constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    }

private:
    QByteArray m_caminho;
    bool m_criada = false;
    std::atomic<bool> m_atendeu{false};
    std::mutex m_trava;
    std::condition_variable m_fim;
    bool m_acabou = false;
    std::thread m_vigia;
};
