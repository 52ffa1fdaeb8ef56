#pragma once
// The record of one queued game-server request (iWebNetworkGame<T>::WebData):
// the request record, its files and callbacks; it is also the request's
// reply record and hands the reply to the callbacks in a fixed order.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/iWebNetworkData.h"

class WebData : public iWebNetworkResponseData {
public:
    // The base's Init, then the packet, the files and the object-form and done callbacks cleared.
    void Init() override;
    // Once per request, when its reply is handed out or its last attempt failed:
    //   transport failure (error text set): EventFail(code, null), else
    //     EventFail_Old(code, error text); then EventNetworkError(error text);
    //   failure code: EventFail(code, data object), else the first of
    //     EventFail_Old and EventErrorDefault with the data as text;
    //   success: EventSuccess(data object), then EventSuccess_Old(its text);
    //     when EventSuccess raises JsonValueError (a reply member of the wrong
    //     kind) the code becomes -2 and the failure-code path runs instead;
    //   always last: EventDone(), then EventInactive(*this).
    // A callback that raises is logged; the steps after it still run.
    void OnSendResult() override;

    std::shared_ptr<iWebNetworkData> packet;
    std::shared_ptr<std::vector<WebFileData>> listFileData;  // null when there are no files
    std::function<void(JsonPtr)> EventSuccess;
    std::function<void(int, JsonPtr)> EventFail;
    std::function<void(const std::string&)> EventSuccess_Old;
    std::function<void(int, const std::string&)> EventFail_Old;
    std::function<void()> EventDone;
    std::function<void(const std::string&)> EventNetworkError;
    std::function<void(int, const std::string&)> EventErrorDefault;
    std::function<void(WebData&)> EventInactive;
    // The packet's type as it was queued: the busy flag cleared when the request ends.
    int m_nPacketType = 0;

private:
    // The reply's data as text: a text token as it stands, other tokens and
    // the object as indented JSON, "" when there is none.
    std::string DataText() const;
};
