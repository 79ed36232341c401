// The more-games board of the start screen: other games' pictures and links from the
// cross-promotion service, kept in a cache in the data folder.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ProgramStatic.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/RenderFrame.h"

namespace engine {
class GameObject;
class RawImage;
class Transform;
}  // namespace engine

// One per scene. It downloads the document only when the service announces a new content
// version and otherwise builds from the cache; network steps are retried a second apart, and
// when nothing usable is there the board switches itself off for the rest of the scene. A
// format fault in the document stops the build with a "BOARD:" line in the log; transfer
// failures are logged as they happen and never shown to the player.
class BoardAdsVantrel : public engine::ComponentOf<BoardAdsVantrel> {
  public:
    // Holds the small pictures' controls and reorders them.
    class ShuffleArray {
      public:
        ShuffleArray* SetArrImage(std::vector<engine::RawImage*> arr) {
            arrImage = std::move(arr);
            return this;
        }
        std::vector<engine::RawImage*>& GetArrImage() { return arrImage; }
        std::vector<engine::RawImage*>& SetShuffle() {
            ArrayShuffle(arrImage);
            return arrImage;
        }
        // Each position in turn swaps with any position, itself and earlier ones included. Not
        // an even shuffle: some orders come up more often than others, as they always have.
        static void ArrayShuffle(std::vector<engine::RawImage*>& arr);

        std::vector<engine::RawImage*> arrImage;
    };

    static constexpr const char* adsVerNameKey = "webView_Version";
    static constexpr const char* webViewCsvName = "webViewLinkData";
    static constexpr const char* CACHE_FOLDER = "WebViewData";
    static constexpr int RETRIES = 3;
    static constexpr float RETRY_DELAY = 1.0f;
    static constexpr int SHOWN = 9;
    // The document is a few lines per game; anything longer is not one.
    static constexpr std::size_t MAX_DOCUMENT_BYTES = 1u << 20;

    // The board of the current scene: the first active one, found again once it is destroyed.
    static BoardAdsVantrel* Instance();
    // What the board did, for the trace: "shown", "off", "cache".
    static inline engine::ProgramStatic<engine::Event<const char*>> Traced;

    // --- set in the scene
    // [0] the source panel of the 8 small pictures; [1] portrait, [2] landscape.
    engine::GameObject* small_ImagePanel[3] = {nullptr, nullptr, nullptr};
    // The cross-promotion service; empty switches the board off without a word.
    std::string baseUrl;

    // --- state, as the flow leaves it
    std::unique_ptr<ShuffleArray> sa;
    std::vector<engine::RawImage*> rawImage;
    std::vector<engine::RawImage*> verticalRawImage;
    std::vector<engine::RawImage*> horizontalRawImage;
    std::optional<std::vector<std::string>> webViewLinkData;
    std::shared_ptr<std::vector<int>> webViewIndexList = std::make_shared<std::vector<int>>();
    std::shared_ptr<std::vector<int>> selectedGameUiIndex;
    std::map<int, std::string> webViewImageLinkList;
    std::map<int, std::string> webViewUrlLinkList;
    std::vector<int> downImageIndexList;
    std::map<std::string, int> checkImageList;
    std::map<int, engine::TextureId> loadTexture2DList;
    std::vector<std::string> reUrlList;
    std::vector<std::string> reSavePathList;
    std::string reDownURL;
    std::string reDownSavePath;
    std::vector<engine::RoutineHandle> transfers;
    int downLoadCount = 0;
    int csvDownLoadCount = 0;
    int imageDownLoadCount = 0;
    bool bIsFirst = true;
    bool isFailLoadCsv = false;
    bool isReDown = false;
    bool isDown = false;

    BoardAdsVantrel() = default;
    BoardAdsVantrel(const BoardAdsVantrel& other);

    // First call: starts loading; later calls only re-apply the orientation.
    void ShowAds();
    // Hides both layouts; loading carries on, and a board closed while loading stays closed.
    void HideAds();
    // Portrait when the screen is taller than wide; otherwise (a square too) landscape.
    void CheckScreenMode();
    // A small picture was tapped: the last digit of its name is the slot.
    void BtnGameLink(engine::Transform* control);
    // The featured picture was tapped.
    void BtnGameLink();
    void SetStopCoroutines();

    // The version and the document's addresses.
    std::string visionURL() const { return baseUrl + "/moregames/ver.html"; }
    std::string csvURL() const { return baseUrl + "/moregames/adsinfo"; }
    std::filesystem::path CacheFolder() const;
    std::filesystem::path CsvPath() const;
    std::filesystem::path ImagePath(int key) const;

    // The version file's body: a whole number of at most 10 digits, white space around it allowed.
    static std::optional<int> ParseVersion(std::string_view body);

    // Bytes to a file, making its folder; false with two warnings when it cannot.
    static bool SaveImage(const std::filesystem::path& path,
                          const std::vector<std::uint8_t>& bytes);
    static std::optional<std::vector<std::uint8_t>> LoadImage(const std::filesystem::path& path);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Exposed for tests: the steps of the flow, each as the board runs it.
    void CheckVersion();
    void CheckCsvDocument();
    void LoadCsv();
    void SetWebView();
    void SetRandomGameUiIndex();
    void SetButtonImg();
    void SetReDownImage();
    void SetRawImage();
    // Whether the user closed the board before it was put together.
    bool hiddenByPlayer() const { return _hidden; }

  private:
    engine::Routine DownLoadVersion();
    engine::Routine DownCsvDocument();
    engine::Routine DownLoadImage(std::string url, std::string path, bool reDown);
    void CountVersionFailure();
    void CountCsvFailure();
    void StartStep(engine::Routine (BoardAdsVantrel::*download)(),
                   void (BoardAdsVantrel::*countFailure)());
    void CountStepFailure(int& failures, const char* step, void (BoardAdsVantrel::*retry)());
    void GiveUp();
    void CheckWebViewImage();
    void SetDownImage();
    void ActiveLoadImage(const std::string& url, const std::string& path);
    void SetActiveLoadImage();
    void ImageArrived(const std::string& path, const std::vector<std::uint8_t>& bytes);
    void ImageFailed(const std::string& error);
    void NextMissingImage();
    void Deactivate();
    bool CanStartTransfer() const;
    engine::TextureId MakeTexture(const std::vector<std::uint8_t>& bytes, const std::string& path);
    void OpenLink(int key);
    void ParseFailure(const std::string& why);

    static inline engine::ProgramStatic<BoardAdsVantrel*> _instance;
    std::vector<engine::TextureId> _textures;  // every texture made, released with the board
    bool _hidden = false;
    bool _formatFault = false;
};
