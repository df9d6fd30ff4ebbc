<%@ page contentType="text/html; charset=windows-1252" pageEncoding="windows-1252" %>
<%@ page import="%_package_name%.*" %>
<%!
    private static Object lookUp(String name) throws javax.servlet.ServletException
    {
        try {
            return new javax.naming.InitialContext().lookup(name);
        } catch (javax.naming.NamingException e) {
            throw new javax.servlet.ServletException(e);
        }
    }

    private static String text(Object value)
    {
        StringBuilder out = new StringBuilder();
        String str = String.valueOf(value);
        for (int i = 0; i < str.length(); i++) {
            char c = str.charAt(i);
            switch (c) {
            case '&': out.append("&amp;"); break;
            case '<': out.append("&lt;"); break;
            case '>': out.append("&gt;"); break;
            case '"': out.append("&quot;"); break;
            default: out.append(c);
            }
        }
        return out.toString();
    }
%>
<html>
<head><title>%_component_name%: %_method_name%</title></head>
<body>
<h1>%_method_name%</h1>
<p>%_method_description%</p>
<form method="post">
<table>
