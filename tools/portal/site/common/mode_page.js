// What every mode page of the main panel shares: the functions the player asks of any page, and
// the item list. A click on an item calls the page's own pick function (pick(item, forced));
// the player then reads the pick with the kind's functions, and each pick is answered once.

function GetTipText() { return "보고 싶은 항목을 누르면 왼쪽 화면에서 재생됩니다."; }
function GetPlayFile() { return ""; }
function GetUserid() { return ""; }
function GetEditMode() {
    var tag = document.activeElement ? document.activeElement.tagName : "";
    return (tag === "INPUT" || tag === "TEXTAREA") ? 1 : 0;
}

// The main page with the player's query (font set and language) kept.
function mainPageLink() {
    var next = new URLSearchParams(location.search);
    ["ztmode", "ifmpage", "pick", "force"].forEach(function(key) { next.delete(key); });
    next.set("page", "0");
    next.set("subpage", "0");
    return "g_main.asp?" + next.toString();
}

// Fills <ul id="menu"> with `items`; `again` adds a "다시 보기" link that forces the item.
function showItems(title, items, again) {
    document.getElementById("title").textContent = title;
    var list = document.getElementById("menu");
    list.textContent = "";
    items.forEach(function(item) {
        var line = document.createElement("li");
        var link = document.createElement("a");
        link.href = "#";
        link.textContent = item.title;
        link.className = "film-link";
        link.setAttribute("data-num", item.num);
        link.onclick = function() { pick(item, false); return false; };
        line.appendChild(link);
        if (again) {
            var force = document.createElement("a");
            force.href = "#";
            force.textContent = "다시 보기";
            force.className = "note";
            force.onclick = function() { pick(item, true); return false; };
            line.appendChild(force);
        }
        list.appendChild(line);
    });
    var back = document.createElement("li");
    var link = document.createElement("a");
    link.href = mainPageLink();
    link.textContent = "← 메인 메뉴";
    back.appendChild(link);
    list.appendChild(back);
}

// This page again with the pick in its query ("pick", and "force=1" for a forced pick): pages
// whose player stops polling once it starts an item (channel, gallery) are polled again after
// each load, so a pick loads the page anew, as a portal's own links do.
function pickAgainUrl(item, forced) {
    var next = new URLSearchParams(location.search);
    next.set("pick", item.num);
    if (forced) {
        next.set("force", "1");
    } else {
        next.delete("force");
    }
    return location.pathname + "?" + next.toString();
}
