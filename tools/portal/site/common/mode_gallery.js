// The gallery (page kind 7): the player asks GetGalleryPlayFile and GetGalleryPlayPage every
// second (page "0": the first gallery page, else the second) and clears a plain pick with
// ResetGalleryPlayFile; "다시 보기" forces an album, answered once. A pick loads the page again
// with "pick" (and "force=1").
var picked = ztItem(ztQuery("pick"));
var forcedPick = ztQuery("force") === "1";
var galleryFile = picked && !forcedPick ? picked.num : "";
var galleryPage = picked && !forcedPick ? picked.page : "";
var forcedFile = picked && forcedPick ? picked.num : "";
var forcedPage = picked && forcedPick ? picked.page : "";

function GetWebPage0() { return 7; }
function GetGalleryPlayFile() { return galleryFile; }
function GetGalleryPlayPage() { return galleryPage; }
function ResetGalleryPlayFile() {
    galleryFile = "";
    galleryPage = "";
}
function ForceGetGalleryPlayFile() {
    var item = forcedFile;
    forcedFile = "";
    return item;
}
function ForceGetGalleryPlayPage() {
    var page = forcedPage;
    forcedPage = "";
    return page;
}

function pick(item, forced) { location.href = pickAgainUrl(item, forced); }

function start() { showItems("갤러리", ZT_ITEMS.gallery, true); }
