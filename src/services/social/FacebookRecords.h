#pragma once
// The social manager's plain records: friends who play, friends who can be invited, a picture waiting
// to be fetched, and an incoming coin request.

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace game {

struct PlayingFriendsData {
    std::string Id;
    std::string Name;
    std::string URL;  // where the friend's picture is fetched from
    bool HasImage = false;
    std::shared_ptr<engine::Sprite> ProfilePicture;
    bool CanSendCoins = false;
    bool CanRequestCoins = false;
    int ProfileRank = 0;
    std::string UniqueId;

    PlayingFriendsData(std::string id, std::string name, std::string url)
        : Id(std::move(id)), Name(std::move(name)), URL(std::move(url)) {}
    PlayingFriendsData(std::string id, std::string name, int profileRank)
        : Id(std::move(id)), Name(std::move(name)), ProfileRank(profileRank) {}
};

struct InvitableFriendsData {
    std::string Id;
    std::string Name;
    bool Is_Silhouette = false;  // the network shows its placeholder picture for this person
    std::string Url;
    bool HasImage = false;
    std::shared_ptr<engine::Sprite> ProfilePicture;

    InvitableFriendsData(std::string id, std::string name, bool is_silhouette, std::string url)
        : Id(std::move(id)), Name(std::move(name)), Is_Silhouette(is_silhouette), Url(std::move(url)) {}
};

struct ImageUrlDownload {
    std::string Uid;
    std::string Url;

    ImageUrlDownload(std::string uid, std::string userUrl) : Uid(std::move(uid)), Url(std::move(userUrl)) {}
};

struct AppRequestsData {
    std::string request_id;
    std::string sender_uid;
    std::string data;
    std::string senderName;
    std::string requestType;
    std::string dataValue;

    AppRequestsData(std::string request_id, std::string sender_uid, std::string data, std::string senderName,
                    std::string requestType, std::string dataValue)
        : request_id(std::move(request_id)),
          sender_uid(std::move(sender_uid)),
          data(std::move(data)),
          senderName(std::move(senderName)),
          requestType(std::move(requestType)),
          dataValue(std::move(dataValue)) {}
};

}  // namespace game
