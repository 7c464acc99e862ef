// The channel menu (page kind 4): the player asks GetZtChannelPlayFile every second and clears
// a plain pick with ResetZtChannelPlayFile; "다시 보기" forces an item, answered once by
// ForceGetZtChannelPlayFile, which starts it again even while it plays. A pick loads the page
// again with "pick" (and "force=1").
var forcedPick = ztQuery("force") === "1";
var channelFile = forcedPick ? "" : ztQuery("pick");
var forcedChannelFile = forcedPick ? ztQuery("pick") : "";

function GetWebPage0() { return 4; }
function GetZtChannelPlayFile() { return channelFile; }
function ResetZtChannelPlayFile() { channelFile = ""; }
function ForceGetZtChannelPlayFile() {
    var item = forcedChannelFile;
    forcedChannelFile = "";
    return item;
}

function pick(item, forced) { location.href = pickAgainUrl(item, forced); }

function start() { showItems("진타로 채널", ZT_ITEMS.channel, true); }
