// decode_worker.cpp -- sample decoding on a worker thread (the desktop's two
// backends). Decoding all 40 cues takes ~85 ms, most of start-up, so
// loadSample only checks that the file opens and queues it here; the first
// playSample (or deleteSound) of a sample not decoded yet decodes it at once,
// or waits for the worker to finish it. The worker exits when nothing is left
// to decode; closePlatform stops it early. Its shared state is made with new
// and never destroyed (a worker busy at exit may still use it).
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "../sound_internal.h"

namespace {
struct DecodeQueue {
    std::mutex mutex;
    std::condition_variable finished;
    std::deque<Sound*> waiting;
    Sound* busyWith = nullptr;  // the one the worker decodes now
    bool workerRunning = false;
    std::thread worker;         // joined when a new one starts, and at the end
};
DecodeQueue& decodeQueue() {
    static DecodeQueue* q = new DecodeQueue();
    return *q;
}
}  // namespace

static void decodeWorker() {
    DecodeQueue& q = decodeQueue();
    std::unique_lock<std::mutex> guard(q.mutex);
    while (!q.waiting.empty()) {
        Sound* s = q.waiting.front();
        q.waiting.pop_front();
        q.busyWith = s;
        std::string path = s->pendingPath;
        guard.unlock();
        decodeSampleInto(s, path);
        guard.lock();
        q.busyWith = nullptr;
        q.finished.notify_all();
    }
    q.workerRunning = false;
}

void queueDecoding(Sound* s, const std::string& path) {
    DecodeQueue& q = decodeQueue();
    std::lock_guard<std::mutex> guard(q.mutex);
    s->pendingPath = path;
    q.waiting.push_back(s);
    if (!q.workerRunning) {
        // A finished worker cleared workerRunning as its last act under the
        // lock, so joining it here cannot wait on us.
        if (q.worker.joinable()) q.worker.join();
        q.workerRunning = true;
        q.worker = std::thread(decodeWorker);
    }
}

void mixerStopWorker() {
    DecodeQueue& q = decodeQueue();
    std::thread worker;
    {
        std::lock_guard<std::mutex> guard(q.mutex);
        q.waiting.clear();
        worker.swap(q.worker);
    }
    if (worker.joinable()) worker.join();
}

void finishDecoding(Sound* s, bool wantSamples) {
    DecodeQueue& q = decodeQueue();
    std::unique_lock<std::mutex> guard(q.mutex);
    auto it = std::find(q.waiting.begin(), q.waiting.end(), s);
    if (it != q.waiting.end()) {
        q.waiting.erase(it);
        if (!wantSamples) return;
        std::string path = s->pendingPath;
        guard.unlock();
        decodeSampleInto(s, path);
        return;
    }
    q.finished.wait(guard, [&] { return q.busyWith != s; });
}
