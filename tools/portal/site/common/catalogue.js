// The demo portal's items besides the films: TV channels, channel (UCC) clips, games, gallery
// albums and shop goods. Every item plays the demo clip.
var ZT_ITEMS = {
    tv: [
        { num: "301", title: "진타로 뉴스", type: 0 },
        { num: "302", title: "진타로 음악방송", type: 1 }
    ],
    channel: [
        { num: "401", title: "우리 동네 산책" },
        { num: "402", title: "고양이의 하루" }
    ],
    game: [
        { num: "snake", title: "진타로 뱀 게임" },
        { num: "blocks", title: "블록 쌓기" }
    ],
    gallery: [
        { num: "701", title: "봄 사진첩", page: "0" },
        { num: "702", title: "바다 사진첩", page: "1" }
    ],
    shopping: [
        { num: "501", title: "진타로 머그컵" },
        { num: "502", title: "진타로 티셔츠" }
    ]
};

// The item of number (or game path) `num` of any kind, or null.
function ztItem(num) {
    var kinds = Object.keys(ZT_ITEMS);
    for (var k = 0; k < kinds.length; k++) {
        var items = ZT_ITEMS[kinds[k]];
        for (var i = 0; i < items.length; i++) {
            if (items[i].num === String(num)) {
                return items[i];
            }
        }
    }
    return null;
}

// The query value `name` of this page.
function ztQuery(name) { return new URLSearchParams(location.search).get(name) || ""; }
