// The more-games board: the version, document and picture steps, the cache and the layouts.
#include "services/BoardAdsVantrel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/Check.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/files/DataDir.h"
#include "engine/platform/ImageDecoder.h"
#include "engine/platform/RenderDevice.h"
#include "engine/platform/UrlOpener.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"

namespace {

using engine::Debug;

engine::HttpClient* Http() {
    // Null when no client is registered. ShowAds and CanStartTransfer test for that, and the
    // download routines dereference the result relying on those tests.
    return engine::Engine::Current().Service<engine::HttpClient>();
}

// One GET that a routine waits for. Stopping the routine destroys it, which drops the request,
// so an answer never reaches a board that has moved on.
class AwaitedGet {
  public:
    // The callback shares ownership of the state instead of pointing at this object, so it has
    // somewhere valid to write even if it outlives the request. The state exists before the
    // request is sent, so an answer given at once is recorded too.
    AwaitedGet(engine::HttpClient& http, const std::string& url, engine::HttpBodyKind kind)
        : _http(&http), _state(std::make_shared<State>()) {
        auto done = [state = _state](const engine::HttpResponse& response) {
            state->response = response;
            state->done = true;
        };
        _id =
            kind == engine::HttpBodyKind::Text ? http.GetText(url, done) : http.GetBytes(url, done);
    }
    ~AwaitedGet() {
        // A finished request has nothing left to cancel; one still under way is dropped together
        // with the routine that holds this object.
        if (!_state->done) _http->Cancel(_id);
    }
    // A copy would hold the same request id, and the first of the two to be destroyed would cancel
    // the request under the other.
    AwaitedGet(const AwaitedGet&) = delete;
    AwaitedGet& operator=(const AwaitedGet&) = delete;

    bool done() const { return _state->done; }
    const engine::HttpResponse& response() const { return _state->response; }

  private:
    struct State {
        bool done = false;
        engine::HttpResponse response;
    };
    engine::HttpClient* _http;
    std::shared_ptr<State> _state;
    engine::HttpRequestId _id = engine::NO_HTTP_REQUEST;
};

// A decimal integer of the int range, digits only; white space around it is allowed when asked.
std::optional<int> ParseDecimal(std::string_view text, bool trim) {
    if (trim) {
        const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)); };
        while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
        while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    }
    // Ten digits are the most an int can need, so longer text is refused before parsing, even when
    // it is padded with zeros.
    if (text.empty() || text.size() > 10) return std::nullopt;
    // Signs are refused here as well, so the result is never negative: "007" gives 7, "-7" gives
    // nothing.
    if (!std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Ten digits can still overflow: "2147483648" passes the checks above and is turned down here,
    // while "2147483647" is accepted.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Empty pieces are kept: "a,,b" gives three pieces, text ending in the separator gives an empty
// last one, and empty text gives one empty piece. LoadCsv depends on this when it counts fields.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// The bytes written beside `path` and then put in its place, so a program killed while writing
// leaves the old file or the new one and never a part of one: a cut document or picture would
// otherwise be taken from the cache until the service's version changes. False with errno set.
bool WriteWhole(const std::filesystem::path& path, const char* data, std::size_t size) {
    // The temporary file lies in the same folder as the target, so the rename stays within one
    // file system; 5.jpg is first written as .5.jpg.part.
    const std::filesystem::path part =
        path.parent_path() / ("." + path.filename().string() + ".part");
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(data, static_cast<std::streamsize>(size));
        // Closed before the test, because buffered bytes are written out at close and a full disk
        // may show up only then.
        out.close();
        if (!out.good()) {
            // remove can overwrite errno, so the reason for the failed write is kept aside and put
            // back for the caller's message.
            const int error = errno;
            std::remove(part.c_str());
            errno = error;
            return false;
        }
    }
    std::error_code renamed;
    std::filesystem::rename(part, path, renamed);
    if (renamed) {
        std::remove(part.c_str());
        errno = renamed.value();
        return false;
    }
    return true;
}

// Paths in the board's warnings are written with backslashes.
std::string Backslashed(const std::filesystem::path& path) {
    std::string text = path.string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

// Only web pages and store pages open from the board; a document cannot make it open a file,
// run script or pass an option to the system's handler.
bool IsWebAddress(std::string_view url) {
    const auto startsWith = [&](std::string_view prefix) {
        return url.size() > prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), url.begin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    const bool controlFree = std::none_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    return (startsWith("http://") || startsWith("https://")) && controlFree;
}

}  // namespace

void BoardAdsVantrel::ShuffleArray::ArrayShuffle(std::vector<engine::RawImage*>& arr) {
    const int n = static_cast<int>(arr.size());
    for (int i = 0; i < n; ++i) {
        const int j = engine::Random::Range(0, n);
        // Only swaps are made, so each pointer is still in the list exactly once; an empty list is
        // left as it is.
        std::swap(arr[static_cast<size_t>(i)], arr[static_cast<size_t>(j)]);
    }
}

// Copies the configuration alone: the address and the panels. Download state, parsed lists and
// textures start from their own initial values, so a copy does not release textures that the
// source board uploaded.
BoardAdsVantrel::BoardAdsVantrel(const BoardAdsVantrel& other)
    : engine::ComponentOf<BoardAdsVantrel>(other), baseUrl(other.baseUrl) {
    std::copy(std::begin(other.small_ImagePanel), std::end(other.small_ImagePanel),
              std::begin(small_ImagePanel));
}

BoardAdsVantrel* BoardAdsVantrel::Instance() {
    BoardAdsVantrel* board = _instance;
    // A remembered board that has been destroyed counts as none, and the world is searched again.
    // When the search finds nothing, null is stored and the next call searches once more.
    if (board != nullptr && !board->IsDestroyed()) return board;
    if (!engine::Engine::HasCurrent()) return nullptr;
    _instance = engine::CurrentWorld().FindObjectOfType<BoardAdsVantrel>();
    return _instance;
}

void BoardAdsVantrel::Awake() {
    // The first live board keeps the place; a later one takes it only when the earlier is gone.
    if (_instance == nullptr || _instance->IsDestroyed()) _instance = this;
}

void BoardAdsVantrel::Start() {
    sa = std::make_unique<ShuffleArray>();
}

void BoardAdsVantrel::OnDestroy() {
    // Another board may hold the place by now, so it is cleared only when it is this one.
    if (_instance == this) _instance = nullptr;
    if (auto* device = engine::Engine::Current().Service<engine::RenderDevice>()) {
        // _textures lists what MakeTexture uploaded, including textures no control shows any more,
        // so the release goes by this list and not by the controls.
        for (const engine::TextureId texture : _textures) device->ReleaseTexture(texture);
    }
    _textures.clear();
}

std::filesystem::path BoardAdsVantrel::CacheFolder() const {
    const auto* dir = engine::Engine::Current().Service<engine::DataDir>();
    // An empty path means there is nowhere to keep files. ShowAds stops on it, because the paths
    // built from it would otherwise be relative to the working directory.
    if (dir == nullptr || !dir->IsValid()) return {};
    return dir->File(CACHE_FOLDER);
}

std::filesystem::path BoardAdsVantrel::CsvPath() const {
    return CacheFolder() / (std::string(webViewCsvName) + ".csv");
}

// Only the integer key makes the name, so no document can point a file anywhere else.
std::filesystem::path BoardAdsVantrel::ImagePath(int key) const {
    return CacheFolder() / (std::to_string(key) + ".jpg");
}

// --- showing and hiding

void BoardAdsVantrel::ShowAds() {
    // Loading starts on the first call only; later calls just pick the layout that fits the
    // present screen.
    if (!bIsFirst) {
        CheckScreenMode();
        return;
    }
    bIsFirst = false;
    isFailLoadCsv = false;
    downLoadCount = 0;
    // No service configured, no client or no data folder: the board was never on, and goes
    // without a word, in the log or the trace.
    if (baseUrl.empty() || Http() == nullptr || CacheFolder().empty()) {
        gameObject()->SetActive(false);
        return;
    }
    CheckVersion();
}

void BoardAdsVantrel::HideAds() {
    // Loading is not stopped by hiding. SetRawImage still fills the controls but reads this flag
    // and leaves the layouts switched off.
    _hidden = true;
    for (int i = 1; i <= 2; ++i) {
        if (small_ImagePanel[i] != nullptr) small_ImagePanel[i]->SetActive(false);
    }
}

void BoardAdsVantrel::CheckScreenMode() {
    // Equal sides count as landscape: 1080 by 1920 shows panel 1, while 1920 by 1080 and 1000 by
    // 1000 show panel 2.
    const bool portrait = engine::Screen::height() > engine::Screen::width();
    if (small_ImagePanel[1] != nullptr) small_ImagePanel[1]->SetActive(portrait);
    if (small_ImagePanel[2] != nullptr) small_ImagePanel[2]->SetActive(!portrait);
}

void BoardAdsVantrel::Deactivate() {
    // Several failures can arrive for one board; only the one that actually switches it off raises
    // "off".
    if (!gameObject()->activeSelf()) return;
    gameObject()->SetActive(false);
    Traced.Raise("off");
}

bool BoardAdsVantrel::CanStartTransfer() const {
    // Tested before each transfer because steps also come from delayed calls, and by then the
    // board may have been destroyed or switched off.
    return !IsDestroyed() && gameObject()->activeInHierarchy() && Http() != nullptr;
}

void BoardAdsVantrel::SetStopCoroutines() {
    // Stopping a routine destroys the AwaitedGet inside it, which cancels a request that is still
    // open.
    for (const engine::RoutineHandle handle : transfers) StopRoutine(handle);
    transfers.clear();
}

void BoardAdsVantrel::GiveUp() {
    // A stored version means an earlier run got as far as asking for a document, so the cached one
    // is tried; without it there is nothing to show.
    if (engine::PlayerPrefs::HasKey(adsVerNameKey)) {
        SetWebView();
    } else {
        Deactivate();
    }
}

// The version and the document are fetched alike: with no network the try counts as failed at
// once, and a failed try is made again a second later until the last one gives up.
void BoardAdsVantrel::StartStep(engine::Routine (BoardAdsVantrel::*download)(),
                                void (BoardAdsVantrel::*countFailure)()) {
    if (!CanStartTransfer()) return;
    if (Http()->IsReachable()) {
        // The handle is kept so that SetStopCoroutines can end the download later.
        transfers.push_back(StartRoutine((this->*download)()));
    } else {
        (this->*countFailure)();
    }
}

void BoardAdsVantrel::CountStepFailure(int& failures, const char* step,
                                       void (BoardAdsVantrel::*retry)()) {
    ++failures;
    // The first try is followed by up to RETRIES more, and the failure after those goes to GiveUp.
    // The count belongs to the caller, so version and document have separate allowances.
    if (failures <= RETRIES) {
        Invoke(step, RETRY_DELAY, [this, retry] { (this->*retry)(); });
    } else {
        GiveUp();
    }
}

// --- the version

void BoardAdsVantrel::CheckVersion() {
    StartStep(&BoardAdsVantrel::DownLoadVersion, &BoardAdsVantrel::CountVersionFailure);
}

void BoardAdsVantrel::CountVersionFailure() {
    CountStepFailure(downLoadCount, "CheckVersion", &BoardAdsVantrel::CheckVersion);
}

engine::Routine BoardAdsVantrel::DownLoadVersion() {
    const std::string url = visionURL();
    // The request lives in the routine's frame: it stays open across the waits for the next frame
    // and is cancelled if the routine is destroyed first.
    AwaitedGet request(*Http(), url, engine::HttpBodyKind::Text);
    while (!request.done()) co_await engine::NextFrame{};
    const engine::HttpResponse& response = request.response();
    if (!response.Ok()) {
        Debug::Log(fmt::format("BOARD: {}: {}", url, response.error));
        CountVersionFailure();
        co_return;
    }
    const std::optional<int> version = ParseVersion(response.text);
    if (!version) {
        // Nothing is stored and nothing is built in this scene.
        Debug::Log(
            fmt::format("BOARD: {}: the version is not a whole number of at most 10 digits", url));
        Traced.Raise("off");
        co_return;
    }
    // Any difference counts as a change, a lower number too; only an equal version is served from
    // the cache without fetching the document.
    if (engine::PlayerPrefs::HasKey(adsVerNameKey) &&
        engine::PlayerPrefs::GetInt(adsVerNameKey) == *version) {
        SetWebView();
        co_return;
    }
    // Stored before the document comes: should it fail, later starts keep the older cached
    // document until the service's version changes again.
    engine::PlayerPrefs::SetInt(adsVerNameKey, *version);
    engine::PlayerPrefs::Save();
    CheckCsvDocument();
}

std::optional<int> BoardAdsVantrel::ParseVersion(std::string_view body) {
    return ParseDecimal(body, true);
}

// --- the document

void BoardAdsVantrel::CheckCsvDocument() {
    StartStep(&BoardAdsVantrel::DownCsvDocument, &BoardAdsVantrel::CountCsvFailure);
}

void BoardAdsVantrel::CountCsvFailure() {
    CountStepFailure(csvDownLoadCount, "CheckCsvDocument", &BoardAdsVantrel::CheckCsvDocument);
}

engine::Routine BoardAdsVantrel::DownCsvDocument() {
    const std::string url =
        fmt::format("{}_{}.csv", csvURL(), engine::PlayerPrefs::GetInt(adsVerNameKey));
    AwaitedGet request(*Http(), url, engine::HttpBodyKind::Text);
    while (!request.done()) co_await engine::NextFrame{};
    const engine::HttpResponse& response = request.response();
    if (!response.Ok()) {
        Debug::Log(fmt::format("BOARD: {}: {}", url, response.error));
        CountCsvFailure();
        co_return;
    }
    std::error_code error;
    std::filesystem::create_directories(CacheFolder(), error);
    const std::filesystem::path path = CsvPath();
    // A failed write ends the load without another try; a document cached earlier stays untouched,
    // since WriteWhole replaces it only when complete.
    if (!WriteWhole(path, response.text.data(), response.text.size())) {
        Debug::LogWarning(fmt::format("BOARD: cannot write {}: {}", Backslashed(path),
                                      error ? error.message() : std::strerror(errno)));
        co_return;
    }
    // The document is read back from disk, so a fresh one and a cached one pass through the same
    // checks.
    LoadCsv();
    if (!isFailLoadCsv) CheckWebViewImage();
}

void BoardAdsVantrel::ParseFailure(const std::string& why) {
    // Callers test isFailLoadCsv after LoadCsv, so the lists may be left half filled here without
    // being used.
    Debug::Log(fmt::format("BOARD: the cached document is not shown: {}", why));
    isFailLoadCsv = true;
    _formatFault = true;
    Traced.Raise("off");
}

void BoardAdsVantrel::LoadCsv() {
    isFailLoadCsv = false;
    {
        std::ifstream in(CsvPath(), std::ios::binary);
        std::string text;
        if (in) {
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // A file that is missing, unreadable or over the size limit leaves webViewLinkData as it
        // was; the test that follows tells a board with no document at all from one that still
        // holds earlier lines.
        if (in.bad() || !in.is_open() || text.size() > MAX_DOCUMENT_BYTES) {
            isFailLoadCsv = true;
        } else {
            webViewLinkData = Split(text, '\n');
        }
    }
    if (!webViewLinkData) {
        // The same counter serves CountCsvFailure, so failed downloads and unreadable files share
        // one allowance of RETRIES.
        ++csvDownLoadCount;
        if (csvDownLoadCount > RETRIES) {
            Invoke("SetStopCoroutines", RETRY_DELAY, [this] { SetStopCoroutines(); });
            Deactivate();
        } else {
            CheckCsvDocument();
        }
        // A new download may have been started just above and will call LoadCsv itself, so the
        // present caller must not go on with empty lists.
        isFailLoadCsv = true;
        return;
    }
    if (isFailLoadCsv) return;

    webViewIndexList->clear();
    webViewImageLinkList.clear();
    webViewUrlLinkList.clear();
    const std::vector<std::string>& lines = *webViewLinkData;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> fields = Split(lines[i], ',');
        // A document that ends in a line feed gives an empty last piece, which splits into one
        // field; such lines are passed over, not reported as faults.
        if (fields.size() < 2) continue;
        if (fields.size() != 4) {
            return ParseFailure(fmt::format("line {} has {} fields, not 4", i + 1, fields.size()));
        }
        // Field 1 is the key, field 2 the picture's address and field 3 the link. The key is
        // parsed without trimming, so " 3" is a fault.
        const std::optional<int> key = ParseDecimal(fields[1], false);
        if (!key) return ParseFailure(fmt::format("line {} has no whole-number key", i + 1));
        if (webViewImageLinkList.count(*key) != 0) {
            return ParseFailure(fmt::format("line {} repeats the key {}", i + 1, *key));
        }
        webViewIndexList->push_back(*key);
        webViewImageLinkList[*key] = fields[2];
        // A CR LF line ends its link with the CR. Only a CR is taken off: a document written with
        // bare LFs keeps its links whole.
        std::string link = std::move(fields[3]);
        if (!link.empty() && link.back() == '\r') link.pop_back();
        webViewUrlLinkList[*key] = std::move(link);
    }
    const int count = static_cast<int>(webViewIndexList->size());
    // SetButtonImg reads SHOWN entries by position without a further size test, so a shorter
    // document has to be turned away here.
    if (count < SHOWN) {
        return ParseFailure(fmt::format("{} entries, fewer than {}", count, SHOWN));
    }
    for (const int key : *webViewIndexList) {
        // Keys are distinct and not negative, so with each one below the count they are exactly 0
        // to count - 1 in some order: ten entries carry 0 to 9 once each. CheckWebViewImage counts
        // through them on that ground.
        if (key >= count) {
            return ParseFailure(fmt::format("the key {} is outside 0 to {}", key, count - 1));
        }
    }
}

// --- pictures

void BoardAdsVantrel::CheckWebViewImage() {
    downImageIndexList.clear();
    const int count = static_cast<int>(webViewImageLinkList.size());
    // The whole document is fetched, not just the entries to be shown, so that later starts can
    // pick others from the cache.
    for (int key = 0; key < count; ++key) downImageIndexList.push_back(key);
    SetDownImage();
}

void BoardAdsVantrel::SetDownImage() {
    // The list must not be empty: CheckWebViewImage fills it from a document of at least SHOWN
    // entries, and DownLoadImage tests it before calling again.
    const int key = downImageIndexList.front();
    downImageIndexList.erase(downImageIndexList.begin());
    ActiveLoadImage(webViewImageLinkList[key], ImagePath(key).string());
}

void BoardAdsVantrel::ActiveLoadImage(const std::string& url, const std::string& path) {
    if (!CanStartTransfer()) return;
    if (Http()->IsReachable()) {
        // isReDown is passed by value, so the routine keeps the mode it was started in even if the
        // member changes while it waits.
        transfers.push_back(StartRoutine(DownLoadImage(url, path, isReDown)));
        return;
    }
    if (!isReDown) {
        // A full download waits for the network as long as it takes.
        reUrlList.push_back(url);
        reSavePathList.push_back(path);
        Invoke("SetActiveLoadImage", RETRY_DELAY, [this] { SetActiveLoadImage(); });
        return;
    }
    ++imageDownLoadCount;
    // Only replacing single missing pictures has a limit without network; past RETRIES the board
    // is switched off.
    if (imageDownLoadCount > RETRIES) {
        Invoke("SetStopCoroutines", RETRY_DELAY, [this] { SetStopCoroutines(); });
        Deactivate();
    } else {
        Invoke("SetActiveLoadImage", RETRY_DELAY, [this] { SetActiveLoadImage(); });
    }
}

void BoardAdsVantrel::SetActiveLoadImage() {
    if (isReDown) {
        ActiveLoadImage(reDownURL, reDownSavePath);
        return;
    }
    if (reUrlList.empty()) return;
    const std::string url = reUrlList.front();
    const std::string path = reSavePathList.front();
    // Taken off before the new try, because ActiveLoadImage puts the same pair back when the
    // network is still away.
    reUrlList.erase(reUrlList.begin());
    reSavePathList.erase(reSavePathList.begin());
    ActiveLoadImage(url, path);
}

// The strings are taken by value: ActiveLoadImage passes references that may point at temporaries,
// and those are gone once the routine has waited for its first frame.
engine::Routine BoardAdsVantrel::DownLoadImage(std::string url, std::string path, bool reDown) {
    AwaitedGet request(*Http(), url, engine::HttpBodyKind::Bytes);
    while (!request.done()) co_await engine::NextFrame{};
    const engine::HttpResponse& response = request.response();
    if (!response.Ok()) {
        Debug::Log(fmt::format("BOARD: {}: {}", url, response.error));
        // The stop is delayed because this routine's own handle is among the transfers; it should
        // have returned before they are stopped.
        Invoke("SetStopCoroutines", RETRY_DELAY, [this] { SetStopCoroutines(); });
        Deactivate();
        if (reDown) NextMissingImage();
        co_return;
    }
    // The result is not needed here: after a full download SetButtonImg finds pictures absent from
    // the cache and fetches them again, and a single replacement is shown from the bytes in
    // memory.
    SaveImage(path, response.bytes);
    if (!reDown) {
        if (!downImageIndexList.empty()) {
            // Pictures come one after another; each finished one starts the next, and the last one
            // goes on to choosing and showing.
            SetDownImage();
        } else {
            SetRandomGameUiIndex();
            SetButtonImg();
        }
        co_return;
    }
    // checkImageList leads from the file's path back to the slot that lacked it. Both sides build
    // the path with ImagePath, so the strings match.
    loadTexture2DList[checkImageList[path]] = MakeTexture(response.bytes, path);
    NextMissingImage();
}

void BoardAdsVantrel::SetWebView() {
    Traced.Raise("cache");
    LoadCsv();
    // LoadCsv has already reported the fault or started another download, so there is nothing more
    // to do here.
    if (isFailLoadCsv) return;
    SetRandomGameUiIndex();
    SetButtonImg();
}

void BoardAdsVantrel::SetRandomGameUiIndex() {
    selectedGameUiIndex = webViewIndexList;
    std::vector<int>& keys = *selectedGameUiIndex;
    while (keys.size() > static_cast<size_t>(SHOWN)) {
        // Positions are drawn from 1 up, so the document's first entry always stays and takes slot
        // 0, the featured picture. The rest keep their order: three entries too many means three
        // draws.
        const int at = engine::Random::Range(1, static_cast<int>(keys.size()));
        keys.erase(keys.begin() + at);
    }
}

void BoardAdsVantrel::SetButtonImg() {
    // From here on this list holds slots, not keys as during the full download.
    downImageIndexList.clear();
    checkImageList.clear();
    for (int slot = 0; slot < SHOWN; ++slot) {
        const std::filesystem::path path =
            ImagePath((*selectedGameUiIndex)[static_cast<size_t>(slot)]);
        if (const std::optional<std::vector<std::uint8_t>> bytes = LoadImage(path)) {
            loadTexture2DList[slot] = MakeTexture(*bytes, path.string());
        } else {
            // The slot is noted twice: the list sets the order of fetching, the map lets
            // DownLoadImage find the slot from the path.
            downImageIndexList.push_back(slot);
            checkImageList[path.string()] = slot;
        }
    }
    if (!downImageIndexList.empty()) {
        SetReDownImage();
    } else {
        SetRawImage();
    }
}

void BoardAdsVantrel::SetReDownImage() {
    isReDown = true;
    // The slot stays at the front while its picture is fetched; NextMissingImage removes it
    // afterwards. Address and path are kept in members so that SetActiveLoadImage can repeat the
    // same try.
    const int slot = downImageIndexList.front();
    const int key = (*selectedGameUiIndex)[static_cast<size_t>(slot)];
    reDownURL = webViewImageLinkList[key];
    reDownSavePath = ImagePath(key).string();
    ActiveLoadImage(reDownURL, reDownSavePath);
}

void BoardAdsVantrel::NextMissingImage() {
    // The front slot is done with, whether its picture came or failed. After a failure the board
    // is already inactive, so neither a new transfer nor SetRawImage gets past its first test.
    if (!downImageIndexList.empty()) downImageIndexList.erase(downImageIndexList.begin());
    if (!downImageIndexList.empty()) {
        SetReDownImage();
    } else {
        SetRawImage();
    }
}

engine::TextureId BoardAdsVantrel::MakeTexture(const std::vector<std::uint8_t>& bytes,
                                               const std::string& path) {
    auto* decoder = engine::Engine::Current().Service<engine::ImageDecoder>();
    auto* device = engine::Engine::Current().Service<engine::RenderDevice>();
    if (decoder == nullptr || device == nullptr) return engine::NO_TEXTURE;
    // A picture that does not decode leaves its slot empty; the decoder has said why.
    const engine::Picture picture = decoder->Decode(bytes, path);
    if (picture.Empty()) return engine::NO_TEXTURE;
    const engine::TextureId texture = device->UploadTexture(picture);
    // Recorded so that OnDestroy can give the texture back to the device.
    if (texture != engine::NO_TEXTURE) _textures.push_back(texture);
    return texture;
}

// --- assembly

void BoardAdsVantrel::SetRawImage() {
    // A board switched off while its last picture was on the way is not put together.
    if (!gameObject()->activeInHierarchy()) return;
    for (const engine::GameObject* panel : small_ImagePanel) {
        UA_CHECK(panel != nullptr, "BoardAdsVantrel: give the board its three panels");
    }
    // Inactive controls count too: a board the player closed while it loaded still fills them.
    rawImage = small_ImagePanel[0]->GetComponentsInChildren<engine::RawImage>(true);
    verticalRawImage = small_ImagePanel[1]->GetComponentsInChildren<engine::RawImage>(true);
    horizontalRawImage = small_ImagePanel[2]->GetComponentsInChildren<engine::RawImage>(true);
    // Eight small pictures keep each button number to one digit, which BtnGameLink relies on when
    // it reads the last character of the name.
    UA_CHECK(rawImage.size() == 8, "BoardAdsVantrel: panel 0 holds the 8 small pictures");
    UA_CHECK(verticalRawImage.size() >= 9 && horizontalRawImage.size() >= 9,
             "BoardAdsVantrel: each layout holds the featured picture and 8 small ones");

    const int recorded = static_cast<int>(loadTexture2DList.size());
    for (int i = 0; i < recorded && i < SHOWN; ++i) {
        const engine::TextureId texture = loadTexture2DList[i];
        if (i == 0) {
            verticalRawImage[0]->texture = texture;
            horizontalRawImage[0]->texture = texture;
        } else {
            // Slot 0 is the featured picture, so the small ones are shifted by one: slot 3 goes to
            // rawImage[2].
            rawImage[static_cast<size_t>(i - 1)]->texture = texture;
        }
    }
    for (size_t i = 0; i < rawImage.size(); ++i) {
        // The number in the name is the slot: rawImage[2] becomes "Button03" and holds the picture
        // of slot 3. Naming must come before the shuffle, or a name would no longer tell which
        // entry was tapped.
        rawImage[i]->gameObject()->name = fmt::format("Button0{}", i + 1);
    }
    // GoRandom: the small pictures change places, each keeping its picture and its name.
    if (!sa) sa = std::make_unique<ShuffleArray>();
    rawImage = sa->SetArrImage(rawImage)->SetShuffle();
    // Position 0 of each layout already has the featured picture; the others take picture and name
    // together from the shuffled list, so both layouts show the same order.
    for (size_t i = 1; i < static_cast<size_t>(SHOWN); ++i) {
        for (std::vector<engine::RawImage*>* layout : {&verticalRawImage, &horizontalRawImage}) {
            (*layout)[i]->texture = rawImage[i - 1]->texture;
            (*layout)[i]->gameObject()->name = rawImage[i - 1]->gameObject()->name;
        }
    }
    if (!_hidden) CheckScreenMode();
    // Delayed because this may be running inside one of the download routines that the call stops.
    Invoke("SetStopCoroutines", RETRY_DELAY, [this] { SetStopCoroutines(); });
    isDown = true;
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->alpha = 1.0f;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    if (!_hidden) Traced.Raise("shown");
}

// --- taps

void BoardAdsVantrel::BtnGameLink(engine::Transform* control) {
    if (control == nullptr || !selectedGameUiIndex) return;
    const std::string& name = control->gameObject()->name;
    // Controls whose name does not end in a digit are ignored; the cast keeps isdigit defined for
    // bytes above 0x7f.
    if (name.empty() || !std::isdigit(static_cast<unsigned char>(name.back()))) return;
    // "Button03" gives slot 3, whose key is selectedGameUiIndex[3], wherever the shuffle has put
    // the control.
    const int slot = name.back() - '0';
    if (slot < 1 || slot >= static_cast<int>(selectedGameUiIndex->size())) return;
    OpenLink((*selectedGameUiIndex)[static_cast<size_t>(slot)]);
}

void BoardAdsVantrel::BtnGameLink() {
    OpenLink(0);
}

void BoardAdsVantrel::OpenLink(int key) {
    const auto it = webViewUrlLinkList.find(key);
    // find is used instead of [], which would add an empty link for an unknown key.
    if (it == webViewUrlLinkList.end()) return;
    if (!IsWebAddress(it->second)) {
        Debug::LogWarning(
            fmt::format("BOARD: not opening \"{}\": only http and https links are", it->second));
        return;
    }
    engine::UrlOpener::OpenURL(it->second);
}

// --- files

bool BoardAdsVantrel::SaveImage(const std::filesystem::path& path,
                                const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    // A failure here is not final, since the write below decides; its message is preferred because
    // it names the earlier cause.
    std::filesystem::create_directories(path.parent_path(), error);
    if (WriteWhole(path, reinterpret_cast<const char*>(bytes.data()), bytes.size())) return true;
    const std::string message = error ? error.message() : std::strerror(errno);
    Debug::LogWarning("Failed To Save Image Data to: " + Backslashed(path));
    Debug::LogWarning("Error: " + message);
    return false;
}

std::optional<std::vector<std::uint8_t>> BoardAdsVantrel::LoadImage(
    const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        // An empty file still returns a value, with no bytes in it; only a file that cannot be
        // opened or read counts as missing and is fetched again.
        if (!in.bad()) return bytes;
    }
    Debug::LogWarning("Failed To Load Data from: " + Backslashed(path));
    Debug::LogWarning(std::string("Error: ") + std::strerror(errno));
    return std::nullopt;
}
